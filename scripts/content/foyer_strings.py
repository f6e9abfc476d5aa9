"""The foyer's texts in the game's five languages: key -> (en, de, fr, it, es)."""

LANGUAGES = ["en", "de", "fr", "it", "es"]

LETTER = {
    "en": "Kestrelmoor, 14 March 1921\n\n"
          "Whoever reads this: check in, find my notebook, set the water running, and I can come home.\n\nE. L.",
    "de": "Kestrelmoor, 14. März 1921\n\n"
          "Wer immer dies liest: Checke ein, finde mein Notizbuch, bring das Wasser zum Fließen, und ich kann "
          "nach Hause kommen.\n\nE. L.",
    "fr": "Kestrelmoor, le 14 mars 1921\n\n"
          "Qui que vous soyez : enregistrez-vous, trouvez mon carnet, faites couler l'eau, et je pourrai "
          "rentrer.\n\nE. L.",
    "it": "Kestrelmoor, 14 marzo 1921\n\n"
          "Chiunque legga: fai il check-in, trova il mio taccuino, fai scorrere l'acqua, e potrò tornare a "
          "casa.\n\nE. L.",
    "es": "Kestrelmoor, 14 de marzo de 1921\n\n"
          "Quien lea esto: haz el registro, encuentra mi cuaderno, haz correr el agua y podré volver a "
          "casa.\n\nE. L.",
}


STRINGS = {
    # Items
    "Item_CheckInKey_Title": ("Room key No. 3", "Zimmerschlüssel Nr. 3", "Clé de la chambre n° 3",
                              "Chiave della stanza n. 3", "Llave de la habitación n.º 3"),
    "Item_CheckInKey_Description": (
        "A heavy brass key. The wooden tag has holes punched in it.",
        "Ein schwerer Messingschlüssel. In die Holzmarke sind Löcher gestanzt.",
        "Une lourde clé en laiton. L'étiquette en bois est percée de trous.",
        "Una pesante chiave d'ottone. La targhetta di legno è forata.",
        "Una pesada llave de latón. La etiqueta de madera tiene agujeros perforados."),
    "Item_CheckInKey_Text": ("Kestrelmoor 3",) * 5,
    "Item_Notebook_01_Title": ("Edda's notebook", "Eddas Notizbuch", "Le carnet d'Edda", "Il taccuino di Edda",
                               "El cuaderno de Edda"),
    "Item_Notebook_01_Description": (
        "Leather, ring-bound, initials E. L. Her letter is inside.",
        "Leder, Ringbindung, Initialen E. L. Darin liegt ihr Brief.",
        "Cuir, reliure à anneaux, initiales E. L. Sa lettre est à l'intérieur.",
        "Pelle, ad anelli, iniziali E. L. Dentro c'è la sua lettera.",
        "Cuero, con anillas, iniciales E. L. Dentro está su carta."),
    "Notebook_Page0": (
        "If found, return to the desk of Hotel Kestrelmoor.",
        "Falls gefunden, bitte an der Rezeption des Hotel Kestrelmoor abgeben.",
        "Si vous le trouvez, rapportez-le à la réception de l'Hôtel Kestrelmoor.",
        "Se lo trovate, riportatelo alla reception dell'Hotel Kestrelmoor.",
        "Si lo encuentra, devuélvalo a la recepción del Hotel Kestrelmoor."),
    "Notebook_Page1": tuple(LETTER[lang] for lang in LANGUAGES),
    # The later notebooks' pages (Item_Notebook_02 and on carry every earlier page too).
    "Notebook_Page2": (
        "The year-wheel\n\nAny room that remembers a year will take you there.",
        "Das Jahresrad\n\nJeder Raum, der sich an ein Jahr erinnert, bringt dich dorthin.",
        "La roue des années\n\nToute pièce qui se souvient d'une année t'y emmènera.",
        "La ruota degli anni\n\nOgni stanza che ricorda un anno ti ci porterà.",
        "La rueda de los años\n\nCualquier habitación que recuerde un año te llevará allí."),
    # The table itself is drawn on the page from the telegraph's own (foyer.py, morse_parts).
    "Notebook_Page3": tuple(head for head in (
        "Tap short, hold long, rest between letters.",
        "Kurz tippen, lang halten, zwischen Buchstaben ruhen.",
        "Tape court, tiens long, repose-toi entre les lettres.",
        "Tocca breve, tieni lungo, riposa tra le lettere.",
        "Toca corto, mantén largo, descansa entre letras.")),
    "Notebook_Page4": (
        "Every night the valley office asks who dug the tunnel. I answer with his name, or they cut the line.",
        "Jede Nacht fragt das Talamt, wer den Tunnel gegraben hat. Ich antworte mit seinem Namen, sonst kappen "
        "sie die Leitung.",
        "Chaque nuit, le bureau de la vallée demande qui a creusé le tunnel. Je réponds par son nom, sinon ils "
        "coupent la ligne.",
        "Ogni notte l'ufficio della valle chiede chi ha scavato il tunnel. Rispondo con il suo nome, o tagliano "
        "la linea.",
        "Cada noche la oficina del valle pregunta quién cavó el túnel. Respondo con su nombre, o cortan la "
        "línea."),
    "Notebook_Page6": (
        "Harrow's tunnel goes down from the cellar of 1888. In 2024 it is bricked up.",
        "Harrows Tunnel führt vom Keller des Jahres 1888 hinab. 2024 ist er zugemauert.",
        "Le tunnel de Harrow descend depuis la cave de 1888. En 2024, il est muré.",
        "Il tunnel di Harrow scende dalla cantina del 1888. Nel 2024 è murato.",
        "El túnel de Harrow baja desde el sótano de 1888. En 2024 está tapiado."),
    "Notebook_Page7": (
        "Harrow's words, copied: \"Went home, slept, came back: the needle pointed west.\"",
        "Harrows Worte, abgeschrieben: \"Ging heim, schlief, kam zurück: die Nadel zeigte nach Westen.\"",
        "Les mots de Harrow, recopiés : « Rentré, dormi, revenu : l'aiguille montrait l'ouest. »",
        "Le parole di Harrow, ricopiate: «Tornato a casa, dormito, tornato: l'ago indicava ovest.»",
        "Las palabras de Harrow, copiadas: «Fui a casa, dormí, volví: la aguja señalaba al oeste.»"),
    "Notebook_Page8": tuple(verse + "\n\nB: – P Y B G" for verse in (
        "Three stones for three rings: the wave outside, the kestrel between, the key at the heart. The slate "
        "knows where: red on the kestrel's head, blue on its tail.",
        "Drei Steine für drei Ringe: die Welle außen, der Falke dazwischen, der Schlüssel im Herzen. Die Tafel "
        "weiß, wo: Rot auf den Kopf des Falken, Blau auf seinen Schwanz.",
        "Trois pierres pour trois anneaux : la vague dehors, le faucon entre les deux, la clé au cœur. L'ardoise "
        "sait où : rouge sur la tête du faucon, bleu sur sa queue.",
        "Tre pietre per tre anelli: l'onda fuori, il gheppio in mezzo, la chiave nel cuore. La lavagna sa dove: "
        "rosso sulla testa del gheppio, blu sulla coda.",
        "Tres piedras para tres anillos: la ola fuera, el cernícalo en medio, la llave en el corazón. La pizarra "
        "sabe dónde: rojo en la cabeza del cernícalo, azul en su cola.")),
    # The hotel paper's letterhead above the letter: the same figures in every language.
    "Notebook_Page1_Letterhead": ("Hotel Kestrelmoor · 52° N · 7° W", "Hotel Kestrelmoor · 52° N · 7° W",
                                  "Hôtel Kestrelmoor · 52° N · 7° W", "Hotel Kestrelmoor · 52° N · 7° W",
                                  "Hotel Kestrelmoor · 52° N · 7° W"),

    # Room intro and remarks
    "RoomIntro_Foyer": (
        "The last guest left a long time ago. The reception is still waiting.",
        "Der letzte Gast ist vor langer Zeit abgereist. Die Rezeption wartet noch immer.",
        "Le dernier client est parti il y a longtemps. La réception attend toujours.",
        "L'ultimo ospite se n'è andato tanto tempo fa. La reception aspetta ancora.",
        "El último huésped se fue hace mucho tiempo. La recepción sigue esperando."),
    "Feedback_Foyer_Bell": ("Ding. Nobody comes.", "Pling. Niemand kommt.", "Ding. Personne ne vient.",
                            "Din. Non viene nessuno.", "Din. No viene nadie."),
    "Feedback_Foyer_KeyCard": (
        "Guests dial the holes on their tag.",
        "Gäste wählen die Löcher auf ihrer Marke.",
        "Les clients composent les trous de leur étiquette.",
        "Gli ospiti compongono i fori della loro targhetta.",
        "Los huéspedes marcan los agujeros de su etiqueta."),
    "Feedback_Foyer_BarLocked": (
        "A card on the handle: bar for checked-in guests only.",
        "Ein Kärtchen an der Klinke: Bar nur für eingecheckte Gäste.",
        "Un carton sur la poignée : bar réservé aux clients enregistrés.",
        "Un cartellino sulla maniglia: bar riservato agli ospiti registrati.",
        "Una tarjeta en el pomo: bar solo para huéspedes registrados."),
    "Feedback_Foyer_Street": (
        "The storm has jammed it shut. The only way is in.",
        "Der Sturm hat sie verklemmt. Es geht nur nach drinnen.",
        "La tempête l'a bloquée. Le seul chemin mène à l'intérieur.",
        "La tempesta l'ha bloccata. L'unica strada è verso l'interno.",
        "La tormenta la ha atrancado. El único camino es hacia dentro."),
    "Feedback_Foyer_LiftNotYet": ("The cage is stuck for now.", "Der Käfig klemmt fürs Erste.",
                                  "La cabine est coincée pour l'instant.", "La gabbia per ora è bloccata.",
                                  "La jaula está atascada por ahora."),

    # What the hall's props say to a tap
    "Feedback_Foyer_Clock": (
        "Still ticking. Someone must have wound it.",
        "Sie tickt noch. Jemand muss sie aufgezogen haben.",
        "Elle tourne encore. Quelqu'un a dû la remonter.",
        "Ticchetta ancora. Qualcuno deve averlo caricato.",
        "Todavía hace tictac. Alguien ha tenido que darle cuerda."),
    "Feedback_Foyer_Sign": (
        "Hotel Kestrelmoor. The gilt is flaking off the letters.",
        "Hotel Kestrelmoor. Das Gold blättert von den Buchstaben.",
        "Hôtel Kestrelmoor. La dorure s'écaille sur les lettres.",
        "Hotel Kestrelmoor. La doratura si stacca dalle lettere.",
        "Hotel Kestrelmoor. El dorado se desprende de las letras."),
    "Feedback_Foyer_Window": (
        "Rain lashes the glass. No going out in this storm.",
        "Regen peitscht gegen die Scheiben. Bei diesem Sturm geht niemand hinaus.",
        "La pluie fouette les vitres. Impossible de sortir par cette tempête.",
        "La pioggia sferza i vetri. Con questa tempesta non si esce.",
        "La lluvia azota los cristales. Con esta tormenta no se sale."),
    "Feedback_Foyer_Sconce": (
        "The wall lamp flickers, but it holds.",
        "Die Wandlampe flackert, aber sie hält durch.",
        "L'applique vacille, mais elle tient bon.",
        "L'applique tremola, ma resiste.",
        "El aplique parpadea, pero aguanta."),
    "Feedback_Foyer_Armchair": (
        "An armchair under a dust sheet. Nothing under the cushion.",
        "Ein Sessel unter einem Staubtuch. Unter dem Kissen ist nichts.",
        "Un fauteuil sous une housse. Rien sous le coussin.",
        "Una poltrona sotto un telo. Sotto il cuscino non c'è niente.",
        "Un sillón bajo una sábana. No hay nada bajo el cojín."),
    "Feedback_Foyer_Palm": (
        "The palm died long ago. The soil is dry as dust.",
        "Die Palme ist längst eingegangen. Die Erde ist staubtrocken.",
        "Le palmier est mort depuis longtemps. La terre est sèche comme de la poussière.",
        "La palma è morta da tempo. La terra è secca come polvere.",
        "La palmera murió hace mucho. La tierra está seca como el polvo."),
    "Feedback_Foyer_Register": (
        "The guest book. The last entry is dated 1921.",
        "Das Gästebuch. Der letzte Eintrag stammt von 1921.",
        "Le registre des clients. La dernière entrée date de 1921.",
        "Il registro degli ospiti. L'ultima firma risale al 1921.",
        "El libro de huéspedes. La última entrada es de 1921."),
    "Feedback_Foyer_Lamp": (
        "A banker's lamp. The bulb is long dead.",
        "Eine Bankerlampe. Die Glühbirne ist längst durchgebrannt.",
        "Une lampe de banquier. L'ampoule a grillé depuis longtemps.",
        "Una lampada da banchiere. La lampadina è bruciata da tempo.",
        "Una lámpara de banquero. La bombilla se fundió hace mucho."),
    "Feedback_Foyer_BellCard": (
        "\"Please ring.\" The bell is right beside it.",
        "„Bitte läuten.“ Die Klingel steht gleich daneben.",
        "« Sonnez, s'il vous plaît. » La sonnette est juste à côté.",
        "«Suonare, prego.» Il campanello è lì accanto.",
        "«Toque, por favor.» El timbre está justo al lado."),
    "Feedback_Foyer_Keys": (
        "Eleven keys on their hooks. Hook 3 is empty.",
        "Elf Schlüssel an ihren Haken. Haken 3 ist leer.",
        "Onze clés à leurs crochets. Le crochet 3 est vide.",
        "Undici chiavi ai loro ganci. Il gancio 3 è vuoto.",
        "Once llaves en sus ganchos. El gancho 3 está vacío."),
    "Feedback_Foyer_LiftDial": (
        "The needle rests on L. The cage has not moved in years.",
        "Die Nadel steht auf L. Der Käfig hat sich seit Jahren nicht bewegt.",
        "L'aiguille reste sur L. La cabine n'a pas bougé depuis des années.",
        "L'ago è fermo sulla L. La gabbia non si muove da anni.",
        "La aguja marca la L. La jaula no se mueve desde hace años."),

    # Texts on surfaces
    "Foyer_SignHotel": ("HOTEL KESTRELMOOR", "HOTEL KESTRELMOOR", "HÔTEL KESTRELMOOR", "HOTEL KESTRELMOOR",
                        "HOTEL KESTRELMOOR"),
    "Foyer_SignReception": ("RECEPTION", "REZEPTION", "RÉCEPTION", "RICEVIMENTO", "RECEPCIÓN"),
    "Foyer_SignBar": ("BAR", "BAR", "BAR", "BAR", "BAR"),
    "Foyer_SignLift": ("LIFT", "AUFZUG", "ASCENSEUR", "ASCENSORE", "ASCENSOR"),
    "Foyer_BoxEngraving": (
        "Guests, please dial your tag",
        "Werte Gäste, bitte Ihre Marke wählen",
        "Chers clients, composez votre étiquette",
        "Gentili ospiti, componete la vostra targhetta",
        "Señores huéspedes, marquen su etiqueta"),
    "Foyer_BellCard": ("Please ring", "Bitte läuten", "Sonnez, s'il vous plaît", "Suonare, prego",
                       "Toque, por favor"),

    # Main tutorial
    "Tutorial_CollectItem": (
        "Something glints on the door mat. Tap it.",
        "Auf der Fußmatte glänzt etwas. Tippe darauf.",
        "Quelque chose brille sur le paillasson. Touchez-le.",
        "Qualcosa luccica sullo zerbino. Toccalo.",
        "Algo brilla en el felpudo. Tócalo."),
    "Tutorial_OpenInventory": (
        "Everything you find goes into your bag. Tap the bag to open it.",
        "Alles, was du findest, kommt in deine Tasche. Tippe auf die Tasche, um sie zu öffnen.",
        "Tout ce que vous trouvez va dans votre sac. Touchez le sac pour l'ouvrir.",
        "Tutto ciò che trovi finisce nella tua borsa. Tocca la borsa per aprirla.",
        "Todo lo que encuentres va a tu bolsa. Toca la bolsa para abrirla."),
    "Tutorial_SelectItem": (
        "Tap the key to put it on the workbench.",
        "Tippe auf den Schlüssel, um ihn auf die Werkbank zu legen.",
        "Touchez la clé pour la poser sur l'établi.",
        "Tocca la chiave per metterla sul banco di lavoro.",
        "Toca la llave para ponerla en el banco de trabajo."),
    "Tutorial_RotateItem": (
        "Drag to turn the key over.",
        "Ziehe, um den Schlüssel umzudrehen.",
        "Faites glisser pour retourner la clé.",
        "Trascina per girare la chiave.",
        "Arrastra para dar la vuelta a la llave."),
    "Tutorial_ZoomItem": (
        "Spread two fingers to look closer.",
        "Spreize zwei Finger, um genauer hinzusehen.",
        "Écartez deux doigts pour regarder de plus près.",
        "Allarga due dita per guardare più da vicino.",
        "Separa dos dedos para mirar más de cerca."),
    "Tutorial_CloseInventory": (
        "Close the bag with the arrow.",
        "Schließe die Tasche mit dem Pfeil.",
        "Fermez le sac avec la flèche.",
        "Chiudi la borsa con la freccia.",
        "Cierra la bolsa con la flecha."),
    "Tutorial_CloseUpReception": (
        "Tap the reception desk to take a closer look.",
        "Tippe auf die Rezeption, um sie dir genauer anzusehen.",
        "Touchez la réception pour l'examiner de plus près.",
        "Tocca il banco della reception per guardare più da vicino.",
        "Toca el mostrador de recepción para verlo más de cerca."),
    "Tutorial_CloseUpCheckInBox": (
        "Tap the guest-book box.",
        "Tippe auf den Gästebuchkasten.",
        "Touchez le coffret du registre.",
        "Tocca la cassetta del registro.",
        "Toca la caja del libro de huéspedes."),
    "Tutorial_UseInteractiveElement": (
        "Drag a ring up or down to turn it.",
        "Ziehe einen Ring nach oben oder unten, um ihn zu drehen.",
        "Faites glisser une molette vers le haut ou le bas pour la tourner.",
        "Trascina un anello in su o in giù per girarlo.",
        "Arrastra un anillo hacia arriba o hacia abajo para girarlo."),
    "Tutorial_NavigationArrow": (
        "The arrow takes you back.",
        "Der Pfeil bringt dich zurück.",
        "La flèche vous ramène en arrière.",
        "La freccia ti riporta indietro.",
        "La flecha te lleva de vuelta."),
    "Tutorial_OpenMenuBar": (
        "The menu holds settings, the notebook and hints. Open it.",
        "Im Menü findest du Einstellungen, das Notizbuch und Hinweise. Öffne es.",
        "Le menu contient les réglages, le carnet et les indices. Ouvrez-le.",
        "Il menu contiene impostazioni, taccuino e suggerimenti. Aprilo.",
        "El menú guarda los ajustes, el cuaderno y las pistas. Ábrelo."),
    "Tutorial_OpenHintPanel": (
        "Stuck? Tap the light bulb.",
        "Kommst du nicht weiter? Tippe auf die Glühbirne.",
        "Bloqué ? Touchez l'ampoule.",
        "Bloccato? Tocca la lampadina.",
        "¿Atascado? Toca la bombilla."),
    "Tutorial_UseHint": (
        "Press and hold the first card until it fills. This one is on the house.",
        "Halte die erste Karte gedrückt, bis sie sich füllt. Diese geht aufs Haus.",
        "Maintenez la première carte jusqu'à ce qu'elle se remplisse. Celle-ci est offerte par la maison.",
        "Tieni premuta la prima carta finché non si riempie. Questa la offre la casa.",
        "Mantén pulsada la primera carta hasta que se llene. Esta invita la casa."),
    "Tutorial_USP": (
        "Every lock in Kestrelmoor can be opened, if you look closely enough. Tap to begin.",
        "Jedes Schloss in Kestrelmoor lässt sich öffnen, wenn man nur genau genug hinsieht. Tippe, um zu beginnen.",
        "Chaque serrure de Kestrelmoor peut s'ouvrir, si l'on regarde d'assez près. Touchez pour commencer.",
        "Ogni serratura di Kestrelmoor si può aprire, se guardi abbastanza da vicino. Tocca per iniziare.",
        "Toda cerradura de Kestrelmoor se puede abrir si miras con suficiente atención. Toca para empezar."),
}

# The later notebooks: the same book with more of Edda's pages in it.
for _n in (2, 3, 4):
    STRINGS["Item_Notebook_0%d_Title" % _n] = STRINGS["Item_Notebook_01_Title"]
    STRINGS["Item_Notebook_0%d_Description" % _n] = (
        "Edda's notebook again, with more pages filled in.",
        "Wieder Eddas Notizbuch, mit mehr beschriebenen Seiten.",
        "De nouveau le carnet d'Edda, avec plus de pages remplies.",
        "Di nuovo il taccuino di Edda, con più pagine scritte.",
        "Otra vez el cuaderno de Edda, con más páginas escritas.")


def table(lang):
    index = LANGUAGES.index(lang)
    keys = list(STRINGS.keys())
    return {"type": "Trovask.MirelLocalization.StringTableAsset",
            "fields": {"keys": keys, "values": [STRINGS[key][index] for key in keys]}}
