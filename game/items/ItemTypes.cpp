/*
 * Connects the C++ item types to authored content by giving types, fields and enum values the text
 * names that content uses. RegisterItemTypes describes the nested records first, then the enum,
 * the data assets and the components, pairing a text key with a member pointer for each field. The
 * small Read and Write functions let the two nested records serve as field values. The same call
 * also installs the hook through which tools find the camera of the active item.
 */
#include "game/items/ItemTypes.h"

#include "engine/data/DataJson.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/ui/ClickBlocker.h"
#include "game/exploration/AttentionEffect.h"
#include "game/items/AttentionEffectItem.h"
#include "game/items/NotificationHighlight.h"
#include "game/items/PinchZoom.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ChangeableItem.h"
#include "game/items/DraggableItemSlot.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/IceCube.h"
#include "game/items/InventoryFade.h"
#include "game/items/ItemCollector.h"
#include "game/items/ItemLoader.h"
#include "game/items/ItemPopup.h"
#include "game/items/ItemRotation.h"
#include "game/items/ItemUIData.h"
#include "game/items/ReadMode.h"
#include "game/items/TitlePanel.h"
#include "game/items/ToolSlots.h"
#include "game/items/Workbench.h"
#include "game/items/ZoomModeChanger.h"
#include "game/ui/PanelFields.h"

namespace Trovask::Vorn {

// Nested records, authored as JSON objects; found by argument-dependent lookup from the
// registry's field readers.
static bool Read(Engine::DataValue v, PixelPadding& out, Engine::FieldContext& c) { return Engine::ReadNestedRecord(v, out, c); }
// Mirrors the reader above, so a padding is written with the keys it is read with. Being static,
// the overload is visible in this source file alone.
static void Write(Engine::DataOut o, const PixelPadding& value) { Engine::WriteNestedRecord(o, value); }
// What can be read is what RegisterItemTypes describes for this record, namely the two images and
// their glow switches. The tuning settings, the sound state and the running tweens are not
// described there, so they are not authored through it.
static bool Read(Engine::DataValue v, NotificationHighlightDisplay& out, Engine::FieldContext& c)
{
    return Engine::ReadNestedRecord(v, out, c);
}
static void Write(Engine::DataOut o, const NotificationHighlightDisplay& value) { Engine::WriteNestedRecord(o, value); }

using Engine::TypeRegistry;

// The quoted names are the contract with authored content. A C++ member can be renamed freely as
// long as its string stays, but changing a string cuts off the content that uses the old one. A
// new member needs a Field entry here before content can set it.
void RegisterItemTypes()
{
    // {"top":..,"bottom":..,"left":..,"right":..} in reference pixels.
    Engine::DescribeNestedRecord<PixelPadding>("PixelPadding")
        .Field("top", &PixelPadding::top)
        .Field("bottom", &PixelPadding::bottom)
        .Field("left", &PixelPadding::left)
        .Field("right", &PixelPadding::right);
    // A highlight's images: "highlightImage" takes the item's glow sprite, "simpleEnableImage" is
    // only switched on and off; each pulses unless its "animate...Glow" is false.
    Engine::DescribeNestedRecord<NotificationHighlightDisplay>("NotificationHighlightDisplay")
        .Field("highlightImage", &NotificationHighlightDisplay::highlightImage)
        .Field("animateHighlightImageGlow", &NotificationHighlightDisplay::animateHighlightImageGlow)
        .Field("simpleEnableImage", &NotificationHighlightDisplay::simpleEnableImage)
        .Field("animateSimpleEnableImageGlow", &NotificationHighlightDisplay::animateSimpleEnableImageGlow);
    // Content refers to these values by name, so the enumerators can be reordered or renumbered in
    // C++ without touching it. A new enumerator needs its own pair in this list.
    TypeRegistry::RegisterEnum<ClampingType>(
        "Trovask.Vorn.ClampingType",
        {{"Disabled", ClampingType::Disabled}, {"Hard", ClampingType::Hard}, {"Rubber", ClampingType::Rubber},
         {"Smooth", ClampingType::Smooth}});

    // itemID is left out on purpose, because the loader fills it from the asset's name. The popup
    // keys and the popup icon may stay empty: the accessors then fall back to titleKey,
    // descriptionKey and inventoryIcon. In C++ itemType starts as Regular and slotPositionIndex as
    // -1.
    TypeRegistry::RegisterAsset<ItemUIData>(ItemUIData::TypeName)
        .Field("titleKey", &ItemUIData::titleKey)
        .Field("descriptionKey", &ItemUIData::descriptionKey)
        .Field("titleKeyItemPopup", &ItemUIData::titleKeyItemPopup)
        .Field("descriptionKeyItemPopup", &ItemUIData::descriptionKeyItemPopup)
        .Field("inventoryIcon", &ItemUIData::inventoryIcon)
        .Field("itemPopupIcon", &ItemUIData::itemPopupIcon)
        .Field("iconHighlight", &ItemUIData::iconHighlight)
        .Field("itemType", &ItemUIData::itemType)
        .Field("slotPositionIndex", &ItemUIData::slotPositionIndex)
        .Field("model", &ItemUIData::model);
    // The registered name comes from TypeName, which is "Trovask.Vorn.ItemUIDataLookup" without
    // the "Asset" of the class name. The lists are parallel: with defaults [a, b] and changed [c,
    // d], a pairs with c and b with d. Entries therefore have to be added, removed and moved in
    // both lists together.
    TypeRegistry::RegisterAsset<ItemUIDataLookupAsset>(ItemUIDataLookupAsset::TypeName)
        .Field("defaultItemIDs", &ItemUIDataLookupAsset::defaultItemIDs)
        .Field("changedItemIDs", &ItemUIDataLookupAsset::changedItemIDs);

    TypeRegistry::RegisterComponent<PinchZoom>("Trovask.Vorn.PinchZoom").Field("cam", &PinchZoom::cam);
    TypeRegistry::RegisterComponent<PinchZoomDetector>("Trovask.Vorn.PinchZoomDetector")
        .Field("coneVolume", &PinchZoomDetector::coneVolume)
        .Field("itemCamera", &PinchZoomDetector::itemCamera);
    // targetTransform may be left empty, in which case OnCreated searches for a "Model" object.
    // speed is in degrees per pixel of drag. Both constraints are given as positive degrees, so a
    // rotationConstraintDown of 30 allows a tilt down to -30. A larger smoothTime makes the spin
    // die out sooner, since it multiplies the time step in the decay. Start copies the speed and
    // the constraints, while smoothTime is read at each fixed step.
    TypeRegistry::RegisterComponent<ItemRotation>("Trovask.Vorn.ItemRotation")
        .Field("targetTransform", &ItemRotation::targetTransform)
        .Field("speed", &ItemRotation::speed)
        .Field("rotationConstraintUp", &ItemRotation::rotationConstraintUp)
        .Field("rotationConstraintDown", &ItemRotation::rotationConstraintDown)
        .Field("smoothTime", &ItemRotation::smoothTime);
    TypeRegistry::RegisterComponent<CameraItemFitter>("Trovask.Vorn.CameraItemFitter")
        .Field("targetCamera", &CameraItemFitter::targetCamera)
        .Field("useSafeArea", &CameraItemFitter::useSafeArea)
        .Field("defaultPixelPadding", &CameraItemFitter::defaultPixelPadding);
    // InReadMode, which ItemRotation checks before it accepts a drag, is runtime state and has no
    // key here. AllowExit is spelled with a capital, unlike its neighbours, and content has to use
    // the same spelling.
    TypeRegistry::RegisterComponent<ReadModeZoom>("Trovask.Vorn.ReadModeZoom")
        .Field("cam", &ReadModeZoom::cam)
        .Field("boxVolume", &ReadModeZoom::boxVolume)
        .Field("useOverrideVolume", &ReadModeZoom::useOverrideVolume)
        .Field("overrideVolume", &ReadModeZoom::overrideVolume)
        .Field("useOverridePadding", &ReadModeZoom::useOverridePadding)
        .Field("overridePixelPadding", &ReadModeZoom::overridePixelPadding)
        .Field("readModeScroll", &ReadModeZoom::readModeScroll)
        .Field("AllowExit", &ReadModeZoom::AllowExit);
    TypeRegistry::RegisterComponent<ReadModeScroll>("Trovask.Vorn.ReadModeScroll")
        .Field("cam", &ReadModeScroll::cam)
        .Field("boxVolume", &ReadModeScroll::boxVolume);
    // ItemID is the one key described for this type. The Camera member that the tool hook further
    // down reads is not among the authored fields.
    TypeRegistry::RegisterComponent<ItemSetup>("Trovask.Vorn.ItemSetup").Field("ItemID", &ItemSetup::ItemID);
    TypeRegistry::RegisterComponent<Workbench>("Trovask.Vorn.Workbench")
        .Field("inventoryPanel", &Workbench::inventoryPanel)
        .Field("canvasGroup", &Workbench::canvasGroup)
        .Field("clickBlockerCanvas", &Workbench::clickBlockerCanvas);
    TypeRegistry::RegisterComponent<ItemLoader>("Trovask.Vorn.ItemLoader").Field("lookup", &ItemLoader::lookup);
    // No fields are described, so the registration gives content just the type name.
    TypeRegistry::RegisterComponent<ItemStateManager>("Trovask.Vorn.ItemStateManager");
    TypeRegistry::RegisterComponent<ItemCollectAnimation>("Trovask.Vorn.ItemCollectAnimation")
        .Field("duration", &ItemCollectAnimation::duration)
        .Field("maxScale", &ItemCollectAnimation::maxScale);
    TypeRegistry::RegisterComponent<ItemCollector>("Trovask.Vorn.ItemCollector")
        .Field("collectAnimation", &ItemCollector::collectAnimation)
        .Field("canCollect", &ItemCollector::canCollect);
    // These keys start with capitals, as the C++ members do. DraggableItemSlot below uses the same
    // spelling, so a slot's settings read alike for both types.
    TypeRegistry::RegisterComponent<ItemSlot>("Trovask.Vorn.ItemSlot")
        .Field("Image", &ItemSlot::Image)
        .Field("DisabledColor", &ItemSlot::DisabledColor)
        .Field("CrossFadeDuration", &ItemSlot::CrossFadeDuration);
    // The first three keys repeat the ones of ItemSlot and are spelled out again for this type, so
    // the two lists have to be kept in step by hand. forwardDragToParentScrollRect is the
    // addition.
    TypeRegistry::RegisterComponent<DraggableItemSlot>("Trovask.Vorn.DraggableItemSlot")
        .Field("Image", &DraggableItemSlot::Image)
        .Field("DisabledColor", &DraggableItemSlot::DisabledColor)
        .Field("CrossFadeDuration", &DraggableItemSlot::CrossFadeDuration)
        .Field("forwardDragToParentScrollRect", &DraggableItemSlot::forwardDragToParentScrollRect);
    TypeRegistry::RegisterComponent<InventoryFade>("Trovask.Vorn.InventoryFade")
        .Field("image", &InventoryFade::image)
        .Field("scrollRect", &InventoryFade::scrollRect)
        .Field("fadeWindowSize", &InventoryFade::fadeWindowSize)
        .Field("parentPanel", &InventoryFade::parentPanel);
    TypeRegistry::RegisterComponent<TitlePanelFade>("Trovask.Vorn.TitlePanelFade")
        .Field("group", &TitlePanelFade::group)
        .Field("fadeDuration", &TitlePanelFade::fadeDuration)
        .Field("manager", &TitlePanelFade::manager);
    TypeRegistry::RegisterComponent<TitlePanel>("Trovask.Vorn.TitlePanel")
        .Field("titleText", &TitlePanel::titleText)
        .Field("descriptionText", &TitlePanel::descriptionText)
        .Field("fade", &TitlePanel::fade)
        .Field("manager", &TitlePanel::manager);
    TypeRegistry::RegisterComponent<ZoomModeChanger>("Trovask.Vorn.ZoomModeChanger")
        .Field("pinchZoom", &ZoomModeChanger::pinchZoom)
        .Field("readMode", &ZoomModeChanger::readMode);
    // Takes the same keys as FixedInventoryDisplay below, so the authored fields of the two
    // displays look alike and the type name is what tells them apart.
    TypeRegistry::RegisterComponent<InventoryListDisplay>("Trovask.Vorn.InventoryListDisplay")
        .Field("workbench", &InventoryListDisplay::workbench)
        .Field("itemSlots", &InventoryListDisplay::itemSlots)
        .Field("itemType", &InventoryListDisplay::itemType);
    TypeRegistry::RegisterComponent<FixedInventoryDisplay>("Trovask.Vorn.FixedInventoryDisplay")
        .Field("workbench", &FixedInventoryDisplay::workbench)
        .Field("itemSlots", &FixedInventoryDisplay::itemSlots)
        .Field("itemType", &FixedInventoryDisplay::itemType);
    // PanelFields wraps the registration and returns what the Field chain continues on, so it has
    // to enclose the RegisterComponent call. ItemPopup below is registered the same way. Types
    // from the UI namespace carry "UI" in their registered name too.
    PanelFields(TypeRegistry::RegisterComponent<UI::InventoryPanel>("Trovask.Vorn.UI.InventoryPanel"))
        .Field("cullGroup", &UI::InventoryPanel::cullGroup)
        .Field("openCloseArrowGroup", &UI::InventoryPanel::openCloseArrowGroup)
        .Field("allowBackButton", &UI::InventoryPanel::allowBackButton);
    PanelFields(TypeRegistry::RegisterComponent<UI::ItemPopup>("Trovask.Vorn.UI.ItemPopup"))
        .Field("AllowItemShortcut", &UI::ItemPopup::AllowItemShortcut)
        .Field("inventoryPanelID", &UI::ItemPopup::inventoryPanelID)
        .Field("headerTitleTextKey", &UI::ItemPopup::headerTitleTextKey)
        .Field("useHeaderFormatting", &UI::ItemPopup::useHeaderFormatting)
        .Field("titleText", &UI::ItemPopup::titleText)
        .Field("descriptionText", &UI::ItemPopup::descriptionText)
        .Field("iconImage", &UI::ItemPopup::iconImage)
        .Field("button", &UI::ItemPopup::button)
        .Field("wiggleAnimation", &UI::ItemPopup::wiggleAnimation);
    // The keys from itemSetup to zoomAnimationDelay are the same as those of IceCube below.
    // tapDetector and anticipationPhaseCount belong to this type alone. Here defaultItemID and
    // changedItemID are fields of one item, whereas the lookup asset above holds whole lists of
    // such ids.
    TypeRegistry::RegisterComponent<BreakableItem>("Trovask.Vorn.BreakableItem")
        .Field("itemSetup", &BreakableItem::itemSetup)
        .Field("rotationDuration", &BreakableItem::rotationDuration)
        .Field("defaultItemID", &BreakableItem::defaultItemID)
        .Field("changedItemID", &BreakableItem::changedItemID)
        .Field("boxVolume", &BreakableItem::boxVolume)
        .Field("changedItemBounds", &BreakableItem::changedItemBounds)
        .Field("zoomAnimationDuration", &BreakableItem::zoomAnimationDuration)
        .Field("zoomAnimationDelay", &BreakableItem::zoomAnimationDelay)
        .Field("tapDetector", &BreakableItem::tapDetector)
        .Field("anticipationPhaseCount", &BreakableItem::anticipationPhaseCount);
    // Starts with the keys it has in common with BreakableItem, up to zoomAnimationDelay, and then
    // adds those for the ice, the note and the melting. A change to a common key has to be made in
    // both registrations.
    TypeRegistry::RegisterComponent<UI::IceCube>("Trovask.Vorn.UI.IceCube")
        .Field("itemSetup", &UI::IceCube::itemSetup)
        .Field("rotationDuration", &UI::IceCube::rotationDuration)
        .Field("defaultItemID", &UI::IceCube::defaultItemID)
        .Field("changedItemID", &UI::IceCube::changedItemID)
        .Field("boxVolume", &UI::IceCube::boxVolume)
        .Field("changedItemBounds", &UI::IceCube::changedItemBounds)
        .Field("zoomAnimationDuration", &UI::IceCube::zoomAnimationDuration)
        .Field("zoomAnimationDelay", &UI::IceCube::zoomAnimationDelay)
        .Field("iceParts", &UI::IceCube::iceParts)
        .Field("noteFolded", &UI::IceCube::noteFolded)
        .Field("noteOpened", &UI::IceCube::noteOpened)
        .Field("durationToMaxMelting", &UI::IceCube::durationToMaxMelting)
        .Field("durationToMinMelting", &UI::IceCube::durationToMinMelting)
        .Field("meltingDuration", &UI::IceCube::meltingDuration)
        .Field("meltRadius", &UI::IceCube::meltRadius)
        .Field("smokeParticleSystem", &UI::IceCube::smokeParticleSystem)
        .Field("meltSound", &UI::IceCube::meltSound)
        .Field("zoomModeChanger", &UI::IceCube::zoomModeChanger);
    TypeRegistry::RegisterComponent<ToolSlots>("Trovask.Vorn.ToolSlots")
        .Field("display", &ToolSlots::display)
        .Field("toolIDs", &ToolSlots::toolIDs)
        .Field("tools", &ToolSlots::tools);
    // The tools act on the model on the workbench, through its camera.
    ToolBehaviour::ItemCameraSource = [] {
        // The active item is looked up at each call and nothing is captured, so the tools follow a
        // change of item without the hook being set again.
        ItemSetup* setup = ItemSetup::ActiveItem();
        // The result is null when no item is active, so a caller has to check it. The cast gives
        // the null branch the camera pointer type.
        return setup != nullptr ? setup->Camera.Get() : static_cast<Engine::Camera*>(nullptr);
    };
    // itemSlot may be left empty: OnCreated then takes the first ItemSlot found at or below the
    // object. The workbench has no key here, because it can be picked up from
    // Workbench::Instance(). display is authored as the nested record described at the top of this
    // function.
    TypeRegistry::RegisterComponent<ItemSlotNotificationHighlight>("Trovask.Vorn.ItemSlotNotificationHighlight")
        .Field("itemSlot", &ItemSlotNotificationHighlight::itemSlot)
        .Field("display", &ItemSlotNotificationHighlight::display);
    // When panel is left empty, the highlight looks the panel up by DefaultPanelID once it is
    // created.
    TypeRegistry::RegisterComponent<InventoryArrowNotificationHighlight>("Trovask.Vorn.InventoryArrowNotificationHighlight")
        .Field("display", &InventoryArrowNotificationHighlight::display)
        .Field("panel", &InventoryArrowNotificationHighlight::panel);
    TypeRegistry::RegisterComponent<AttentionEffectSaveStateItem>("Trovask.Vorn.AttentionEffectSaveStateItem")
        .Field("saveKey", &AttentionEffectSaveStateItem::saveKey)
        .Field("attentionEffect", &AttentionEffectSaveStateItem::attentionEffect)
        .Field("puzzle", &AttentionEffectSaveStateItem::puzzle)
        .Field("item", &AttentionEffectSaveStateItem::item);
}

} // namespace Trovask::Vorn
