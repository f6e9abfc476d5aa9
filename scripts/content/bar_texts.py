"""The bar's texts in the five languages, its sound effects and its synthesiser recipes."""

SOUNDS = {
    "SoundEffect_Bar_RingTick": {"clips": ["Sfx_Bar_RingTick"], "volume": [0.7, 0.85], "pitch": [0.95, 1.05]},
    "SoundEffect_Bar_RingSettle": {"clips": ["Sfx_Bar_RingSettle"], "volume": [0.8, 0.9], "pitch": [0.97, 1.03]},
    "SoundEffect_Bar_StrongboxOpen": {"clips": ["Sfx_Bar_StrongboxOpen"], "volume": [0.9, 1.0], "pitch": [0.98, 1.02]},
    "SoundEffect_Bar_Door": {"clips": ["Sfx_DoorCreak"], "volume": [0.8, 0.9], "pitch": [0.95, 1.0]},
    # The ice under the flame: a hiss and drips, looped; its volume follows the melting.
    "SoundEffect_Bar_IceMelt": {"clips": ["Sfx_Bar_IceMelt"], "volume": [0.7, 0.7], "loop": True},
}

RECIPES = {
    "Sfx_Bar_IceMelt": {
        "name": "Sfx_Bar_IceMelt", "duration": 2.0, "seed": 41, "peak": 0.5,
        "layers": [
            {"wave": "white", "lowpass": 6000, "gain": 0.3},
            {"wave": "sine", "freq": 900, "sweepTo": 1500, "delay": 0.4, "length": 0.06, "gain": 0.3,
             "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0, "release": 0.01}},
            {"wave": "sine", "freq": 1100, "sweepTo": 1700, "delay": 1.3, "length": 0.06, "gain": 0.25,
             "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0, "release": 0.01}}]},
    "Sfx_Bar_RingTick": {
        "name": "Sfx_Bar_RingTick", "duration": 0.07, "seed": 4,
        "layers": [
            {"wave": "square", "freq": 620, "sweepTo": 300, "lowpass": 3000,
             "envelope": {"attack": 0.001, "decay": 0.03, "sustain": 0, "release": 0.015}, "gain": 0.5},
            {"wave": "white", "length": 0.012, "lowpass": 2500, "gain": 0.4,
             "envelope": {"attack": 0.001, "decay": 0.008, "sustain": 0, "release": 0.003}}]},
    "Sfx_Bar_RingSettle": {
        "name": "Sfx_Bar_RingSettle", "duration": 0.18, "seed": 6, "peak": 0.75,
        "layers": [
            {"wave": "sine", "freq": 190, "sweepTo": 120, "envelope": {"attack": 0.002, "decay": 0.1, "sustain": 0,
                                                                       "release": 0.05}, "gain": 0.9},
            {"wave": "triangle", "freq": 1400, "fm": {"ratio": 1.41, "index": 2}, "length": 0.06,
             "envelope": {"attack": 0.001, "decay": 0.04, "sustain": 0, "release": 0.01}, "gain": 0.25},
            {"wave": "pink", "length": 0.03, "lowpass": 1500, "gain": 0.3}]},
    "Sfx_Bar_StrongboxOpen": {
        "name": "Sfx_Bar_StrongboxOpen", "duration": 1.4, "channels": 2, "seed": 9, "lowpass": 6000,
        "layers": [
            {"wave": "square", "freq": 240, "sweepTo": 90, "length": 0.12, "lowpass": 1800,
             "envelope": {"attack": 0.001, "decay": 0.08, "sustain": 0, "release": 0.03}, "gain": 0.6, "pan": -0.1},
            {"wave": "bell", "freq": 330, "delay": 0.02, "envelope": {"release": 0.5}, "gain": 0.35, "pan": 0.1},
            {"wave": "saw", "freq": 110, "sweepTo": 160, "fm": {"ratio": 0.09, "index": 7}, "lowpass": 1400,
             "delay": 0.3, "length": 0.8, "envelope": {"attack": 0.1, "decay": 0.4, "sustain": 0.3, "release": 0.25},
             "gain": 0.45},
            {"wave": "white", "delay": 1.18, "length": 0.06, "lowpass": 900,
             "envelope": {"attack": 0.002, "decay": 0.04, "sustain": 0, "release": 0.02}, "gain": 0.8}]},
    "Sfx_Bar_RoomTone": {
        "name": "Sfx_Bar_RoomTone", "duration": 12.0, "channels": 2, "seed": 21, "peak": 0.35,
        "layers": [
            {"wave": "sine", "freq": 60, "fm": {"ratio": 0.005, "index": 0.4}, "gain": 0.55},
            {"wave": "sine", "freq": 120, "gain": 0.22, "pan": 0.3},
            {"wave": "triangle", "freq": 180, "lowpass": 400, "gain": 0.08, "pan": 0.4},
            {"wave": "pink", "lowpass": 500, "gain": 0.6, "pan": -0.2},
            {"wave": "pink", "lowpass": 1800, "delay": 4.0, "length": 5.0,
             "envelope": {"attack": 2.0, "decay": 0.5, "sustain": 0.6, "release": 2.0}, "gain": 0.25, "pan": -0.5}]},
}

LANGS = ["en", "de", "fr", "it", "es"]

# key -> (en, de, fr, it, es)
STRINGS = {
    "RoomIntro_Bar": (
        "Harrow's old saloon. The ice chest is still humming, somehow.",
        "Harrows alter Saloon. Die Eistruhe brummt noch immer, irgendwie.",
        "Le vieux saloon de Harrow. La glacière ronronne encore, allez savoir comment.",
        "Il vecchio saloon di Harrow. La ghiacciaia ronza ancora, chissà come.",
        "El viejo saloon de Harrow. La nevera de hielo aún zumba, quién sabe cómo."),
    "Feedback_Bar_EndOfTheHotel": (
        "The lift button is yours, but the lift is still being built. This is as far as the hotel goes for now.",
        "Der Aufzugknopf gehört dir, doch der Aufzug wird noch gebaut. Weiter reicht das Hotel vorerst nicht.",
        "Le bouton d'ascenseur est à toi, mais l'ascenseur est encore en chantier. Pour l'instant, l'hôtel s'arrête ici.",
        "Il pulsante dell'ascensore è tuo, ma l'ascensore è ancora in costruzione. Per ora l'hotel finisce qui.",
        "El botón del ascensor es tuyo, pero el ascensor aún está en obras. Por ahora, el hotel llega hasta aquí."),
    "Hint_Finished": (
        "Nothing more to find yet: you have solved every puzzle built so far. The rest of the hotel is on its way.",
        "Hier gibt es noch nichts mehr zu finden: Du hast jedes bisher gebaute Rätsel gelöst. Der Rest des Hotels folgt.",
        "Plus rien à trouver pour l'instant : tu as résolu toutes les énigmes construites. La suite de l'hôtel arrive.",
        "Per ora non c'è altro da trovare: hai risolto tutti gli enigmi costruiti finora. Il resto dell'hotel sta arrivando.",
        "Por ahora no hay nada más que encontrar: has resuelto todos los acertijos construidos. El resto del hotel está en camino."),
    "Feedback_Bar_Poster": (
        "WANTED DEAD OR ALIVE. 'Crooked' Jem Harrow. Reward $3_5. A corner is missing.",
        "GESUCHT, TOT ODER LEBENDIG. „Crooked“ Jem Harrow. Belohnung $3_5. Eine Ecke fehlt.",
        "RECHERCHÉ MORT OU VIF. « Crooked » Jem Harrow. Récompense $3_5. Il manque un coin.",
        "RICERCATO VIVO O MORTO. \"Crooked\" Jem Harrow. Taglia $3_5. Manca un angolo.",
        "SE BUSCA VIVO O MUERTO. «Crooked» Jem Harrow. Recompensa $3_5. Falta una esquina."),
    "Feedback_Bar_Piano": (
        "Half the keys are gone. It won't play a note in this century.",
        "Die Hälfte der Tasten fehlt. In diesem Jahrhundert spielt es keinen Ton mehr.",
        "La moitié des touches a disparu. Il ne jouera plus une note de ce siècle.",
        "Metà dei tasti non c'è più. Non suonerà una nota in questo secolo.",
        "Faltan la mitad de las teclas. No sonará ni una nota en este siglo."),
    "Feedback_Bar_Gramophone": (
        "Three records gather dust beside it.",
        "Daneben verstauben drei Schallplatten.",
        "Trois disques prennent la poussière à côté.",
        "Accanto, tre dischi prendono polvere.",
        "A su lado, tres discos acumulan polvo."),
    "Feedback_Bar_Lamp": (
        "An oil lamp. Somebody keeps it burning.",
        "Eine Öllampe. Irgendwer hält sie am Brennen.",
        "Une lampe à huile. Quelqu'un l'entretient.",
        "Una lampada a olio. Qualcuno la tiene accesa.",
        "Una lámpara de aceite. Alguien la mantiene encendida."),
    "Feedback_Bar_BackBar": (
        "Bottles, every one of them empty. The mirror is too cloudy to show you.",
        "Flaschen, alle leer. Der Spiegel ist zu trüb, um dich zu zeigen.",
        "Des bouteilles, toutes vides. Le miroir est trop terni pour vous montrer.",
        "Bottiglie, tutte vuote. Lo specchio è troppo opaco per rifletterti.",
        "Botellas, todas vacías. El espejo está demasiado turbio para reflejarte."),
    "Feedback_Bar_Glasses": (
        "Dry glasses and a dry bottle. Harrow drank the last of it.",
        "Trockene Gläser, eine trockene Flasche. Harrow hat den Rest getrunken.",
        "Des verres secs, une bouteille sèche. Harrow a bu la dernière goutte.",
        "Bicchieri asciutti e una bottiglia vuota. Harrow ha bevuto l'ultimo goccio.",
        "Vasos secos y una botella vacía. Harrow se bebió lo último."),
    "Feedback_Bar_Bucket": (
        "A bucket of loose ice. Nothing is frozen in these.",
        "Ein Eimer mit losem Eis. Darin ist nichts eingefroren.",
        "Un seau de glace en vrac. Rien n'est pris dedans.",
        "Un secchio di ghiaccio sfuso. Qui dentro non c'è niente.",
        "Un cubo de hielo suelto. No hay nada congelado dentro."),
    "Feedback_Bar_Ashes": (
        "Cold ashes. This fire went out long ago.",
        "Kalte Asche. Dieses Feuer ist lange erloschen.",
        "Des cendres froides. Ce feu s'est éteint il y a longtemps.",
        "Cenere fredda. Questo fuoco si è spento da tempo.",
        "Ceniza fría. Este fuego se apagó hace mucho."),
    "Feedback_Bar_Records": (
        "Old records. Without a needle they stay silent.",
        "Alte Schallplatten. Ohne Nadel bleiben sie stumm.",
        "De vieux disques. Sans aiguille, ils restent muets.",
        "Vecchi dischi. Senza puntina restano muti.",
        "Discos viejos. Sin aguja se quedan mudos."),
    "Item_PosterCorner_Title": ("Burnt corner", "Verbrannte Ecke", "Coin brûlé", "Angolo bruciato", "Esquina quemada"),
    "Item_PosterCorner_Description": (
        "A scrap of the wanted poster. There is writing on the back.",
        "Ein Fetzen des Steckbriefs. Auf der Rückseite steht etwas.",
        "Un lambeau de l'avis de recherche. Quelque chose est écrit au dos.",
        "Un brandello del manifesto da ricercato. Sul retro c'è scritto qualcosa.",
        "Un trozo del cartel de se busca. Hay algo escrito en el reverso."),
    "Item_PosterCorner_TextBack": (
        "Judge's order: ALIVE only. Sheriff Moss.",
        "Anordnung des Richters: nur LEBENDIG. Sheriff Moss.",
        "Ordre du juge : VIF uniquement. Shérif Moss.",
        "Ordine del giudice: solo VIVO. Sceriffo Moss.",
        "Orden del juez: solo VIVO. Sheriff Moss."),
    "Item_Lighter_Title": ("Brass lighter", "Messingfeuerzeug", "Briquet en laiton", "Accendino d'ottone",
                           "Mechero de latón"),
    "Item_Lighter_Description": (
        "Engraved 'J. H.' Still works. Hold the flame close to things.",
        "Eingraviert: „J. H.“ Funktioniert noch. Halte die Flamme nah an Dinge.",
        "Gravé « J. H. ». Il marche encore. Approchez la flamme des choses.",
        "Inciso «J. H.». Funziona ancora. Avvicina la fiamma alle cose.",
        "Grabado «J. H.». Aún funciona. Acerca la llama a las cosas."),
    "Item_ElevatorButton_1_Title": ("Lift button '1'", "Aufzugknopf „1“", "Bouton d'ascenseur « 1 »",
                                    "Pulsante dell'ascensore «1»", "Botón de ascensor «1»"),
    "Item_ElevatorButton_1_Description": (
        "It belongs in a lift panel.",
        "Er gehört in die Schalttafel eines Aufzugs.",
        "Sa place est dans un panneau d'ascenseur.",
        "Va montato in un pannello dell'ascensore.",
        "Va en el panel de un ascensor."),
    "Item_IceCube_Title": ("Ice cube", "Eiswürfel", "Glaçon", "Cubetto di ghiaccio", "Cubito de hielo"),
    "Item_IceCube_Description": (
        "Something folded is frozen inside.",
        "Darin ist etwas Gefaltetes eingefroren.",
        "Quelque chose de plié est pris dans la glace.",
        "Dentro è congelato qualcosa di piegato.",
        "Dentro hay algo doblado y congelado."),
    "Item_IceNote_Title": ("Note from the ice", "Zettel aus dem Eis", "Note sortie de la glace", "Biglietto dal ghiaccio",
                           "Nota del hielo"),
    "Item_IceNote_Description": (
        "'Lift, floor 1' and a drawing of plugs.",
        "„Aufzug, 1. Stock“ und eine Zeichnung von Steckern.",
        "« Ascenseur, 1er étage » et un dessin de fiches.",
        "«Ascensore, piano 1» e un disegno di spine.",
        "«Ascensor, planta 1» y un dibujo de clavijas."),
    "Item_IceNote_Text": ("Lift, floor 1", "Aufzug, 1. Stock", "Ascenseur, 1er étage", "Ascensore, piano 1",
                          "Ascensor, planta 1"),
    "Bar_PosterWanted": ("WANTED", "GESUCHT", "RECHERCHÉ", "RICERCATO", "SE BUSCA"),
    "Bar_PosterDeadOrAlive": ("DEAD OR ALIVE", "TOT ODER LEBENDIG", "MORT OU VIF", "VIVO O MORTO", "VIVO O MUERTO"),
    "Bar_PosterName": ("'Crooked' Jem Harrow", "„Crooked“ Jem Harrow", "« Crooked » Jem Harrow", "\"Crooked\" Jem Harrow",
                       "«Crooked» Jem Harrow"),
    "Bar_PosterCrime": (
        "for the robbery of the valley coach, spring 1888",
        "wegen Überfalls auf die Talkutsche, Frühjahr 1888",
        "pour l'attaque de la diligence de la vallée, printemps 1888",
        "per l'assalto alla diligenza della valle, primavera 1888",
        "por el asalto a la diligencia del valle, primavera de 1888"),
    "Bar_PosterReward": ("REWARD $3_5", "BELOHNUNG $3_5", "RÉCOMPENSE $3_5", "TAGLIA $3_5", "RECOMPENSA $3_5"),
    "Bar_StrongboxPlate": (
        "Harrow reward. Paid only on the warrant's terms: set the terms, then the sum.",
        "Harrows Belohnung. Ausgezahlt nur zu den Bedingungen des Haftbefehls: erst die Bedingung, dann die Summe.",
        "Récompense Harrow. Payée seulement aux termes du mandat : d'abord les termes, puis la somme.",
        "Taglia su Harrow. Pagata solo alle condizioni del mandato: prima le condizioni, poi la somma.",
        "Recompensa por Harrow. Se paga solo según los términos de la orden: primero los términos, luego la suma."),
    "Bar_RingDeadOrAlive": ("DEAD OR ALIVE", "TOT ODER LEBENDIG", "MORT OU VIF", "VIVO O MORTO", "VIVO O MUERTO"),
    "Bar_RingDead": ("DEAD", "TOT", "MORT", "MORTO", "MUERTO"),
    "Bar_RingAlive": ("ALIVE", "LEBENDIG", "VIF", "VIVO", "VIVO"),
    "Bar_Sign": ("SALOON", "SALOON", "SALOON", "SALOON", "SALOON"),
    "Bar_IceLabel": ("ICE", "EIS", "GLACE", "GHIACCIO", "HIELO"),
}
