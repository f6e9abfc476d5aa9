// The UI's components as content types. Nested values (a selectable's colour block, a layout
// group's padding) are read through Read / Write overloads found by argument-dependent lookup;
// values that must go through a setter are added as properties.
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeProperties.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UI.h"

#include <string>
#include <utility>

namespace Trovask::Engine {

using Json = nlohmann::ordered_json;

// Gives a nested struct its Read and Write pair for content JSON. The `json` pointers in DataValue
// and DataOut are untyped here, so both casts must name the ordered_json type that the caller
// stored there. Read fills `out` in place, and its result is that of SetFieldsFromJson. Write
// first replaces the target with an empty object, so nothing it held before stays beside the
// written fields. Both take their field list from NestedRecordInfo<Type>, so a struct used here
// also needs its DescribeNestedRecord call in RegisterNested.
#define VORN_NESTED(Type)                                                                                 \
    static bool Read(DataValue v, Type& out, FieldContext& c)                                             \
    {                                                                                                     \
        return SetFieldsFromJson(NestedRecordInfo<Type>(), &out, *static_cast<const Json*>(v.json), c);         \
    }                                                                                                     \
    static void Write(DataOut o, const Type& value)                                                       \
    {                                                                                                     \
        Json& json = *static_cast<Json*>(o.json);                                                         \
        json = Json::object();                                                                            \
        WriteFieldsToJson(NestedRecordInfo<Type>(), &value, json);                                              \
    }
// These must stay in Trovask::Engine itself and not move into the unnamed namespace below:
// argument-dependent lookup searches the namespace of the struct and does not follow
// using-directives, which is how an unnamed namespace is reached.
VORN_NESTED(ColorBlock)
VORN_NESTED(RectOffset)
#undef VORN_NESTED

namespace {

// One constant for the three places that address the toggle's record by name: its registration,
// the "isOn" property and the "group" field. A different spelling in one of them would address
// another record.
constexpr const char* ToggleName = "Trovask.Engine.Toggle";

// Toggle.group: the toggle joins the group once references resolve (it keeps a plain pointer,
// so the reference cannot be a field of its own).
void ToggleGroupProperty()
{
    // Built by hand instead of with AddPropertyField, because a setter needs the group itself,
    // while at read time there is only a path to an object that may not be resolvable yet.
    FieldInfo field;
    field.name = "group";
    field.read = [](void* object, DataValue value, FieldContext& context) {
        PendingReference pending;
        // When the value is not a readable reference this fails before SetGroup is reached, so the
        // toggle keeps the group it had.
        if (!DataDetail::ReadReferencePath(value, pending.objectPath, pending.componentType, context)) {
            return false;
        }
        auto* toggle = static_cast<Toggle*>(object);
        // The old group is left at once, before the new one is known. An empty reference therefore
        // ends with no group, and one that later fails to resolve leaves the toggle without a
        // group, not in its previous one.
        toggle->SetGroup(nullptr);
        // An empty path is a valid way to say "no group": the read succeeds and nothing is queued.
        if (pending.objectPath.empty()) {
            return true;
        }
        // The reference is resolved after this read has returned, so it carries the JSON path of
        // the field it came from.
        pending.jsonPath = context.path;
        // The lambda holds the toggle as a plain pointer, so the toggle must stay alive at the
        // same address until the queued references have been resolved or dropped.
        pending.assign = [toggle](SceneObject& target, const std::string& type, std::string& problem) {
            auto* group = target.GetComponent<ToggleGroup>();
            // The component must be present, and a type given in the reference must be exactly the
            // ToggleGroup name. A path without a type passes on the component alone, while
            // "Trovask.Engine.Toggle" as the type is refused even if the object also has a
            // ToggleGroup.
            if (group == nullptr || (!type.empty() && type != "Trovask.Engine.ToggleGroup")) {
                problem = "object '" + target.Path() + "' has no ToggleGroup";
                return false;
            }
            toggle->SetGroup(group);
            return true;
        };
        // Queued last, since the move empties `pending`. Returning true after this says only that
        // the reference was well formed; a target without a group is reported later, through
        // `problem`.
        context.references.push_back(std::move(pending));
        return true;
    };
    field.write = [](const void* object, DataOut out) {
        // A toggle without a group writes a null object and a null component; the check has to
        // come before group->Object(), which would dereference the null pointer.
        ToggleGroup* group = static_cast<const Toggle*>(object)->Group();
        DataDetail::WriteReference(out, group != nullptr ? &group->Object() : nullptr, group);
    };
    // Appends to the toggle's existing record, so the component must have been registered under
    // ToggleName before this runs.
    RegisteredTypeRecord(ToggleName).fields.push_back(std::move(field));
}

// Pairs each enumerator with the name content uses for it. The strings are part of the content
// format: renaming one breaks files that use it, and a new enumerator has no authored name until
// it gets a row here.
void RegisterEnums()
{
    TypeRegistry::RegisterEnum<RenderMode>("Trovask.Engine.RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                                         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    TypeRegistry::RegisterEnum<ScaleMode>("Trovask.Engine.ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                                       {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    TypeRegistry::RegisterEnum<ScreenMatchMode>("Trovask.Engine.ScreenMatchMode", {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                                                   {"Expand", ScreenMatchMode::Expand},
                                                                                   {"Shrink", ScreenMatchMode::Shrink}});
    TypeRegistry::RegisterEnum<ImageType>("Trovask.Engine.ImageType",
                                          {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    TypeRegistry::RegisterEnum<FillMethod>("Trovask.Engine.FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                                         {"Vertical", FillMethod::Vertical},
                                                                         {"Radial90", FillMethod::Radial90},
                                                                         {"Radial180", FillMethod::Radial180},
                                                                         {"Radial360", FillMethod::Radial360}});
    // Shared by the alignment of Text and TextRenderer and by the layout groups' childAlignment,
    // which converts to and from this enum in its property.
    TypeRegistry::RegisterEnum<TextAnchor>("Trovask.Engine.TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                                         {"UpperCenter", TextAnchor::UpperCenter},
                                                                         {"UpperRight", TextAnchor::UpperRight},
                                                                         {"MiddleLeft", TextAnchor::MiddleLeft},
                                                                         {"MiddleCenter", TextAnchor::MiddleCenter},
                                                                         {"MiddleRight", TextAnchor::MiddleRight},
                                                                         {"LowerLeft", TextAnchor::LowerLeft},
                                                                         {"LowerCenter", TextAnchor::LowerCenter},
                                                                         {"LowerRight", TextAnchor::LowerRight}});
    TypeRegistry::RegisterEnum<Transition>("Trovask.Engine.Transition", {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    TypeRegistry::RegisterEnum<SliderDirection>("Trovask.Engine.SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                                                   {"RightToLeft", SliderDirection::RightToLeft},
                                                                                   {"BottomToTop", SliderDirection::BottomToTop},
                                                                                   {"TopToBottom", SliderDirection::TopToBottom}});
    TypeRegistry::RegisterEnum<MovementType>("Trovask.Engine.MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                                                             {"Elastic", MovementType::Elastic},
                                                                             {"Clamped", MovementType::Clamped}});
}

// Fills in the field lists that the Read and Write overloads made by VORN_NESTED work from. A
// member added to either struct is neither read nor written until it is listed here.
void RegisterNested()
{
    DescribeNestedRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
    DescribeNestedRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

// Each string is the JSON key, and the member pointer is where its value goes. Canvas and
// CanvasScaler both have a "scaleFactor"; they are separate members in separate records.
void RegisterCanvas()
{
    TypeRegistry::RegisterComponent<Canvas>("Trovask.Engine.Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance);
    TypeRegistry::RegisterComponent<CanvasScaler>("Trovask.Engine.CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    TypeRegistry::RegisterComponent<RectTransform>("Trovask.Engine.RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    TypeRegistry::RegisterComponent<CanvasGroup>("Trovask.Engine.CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    TypeRegistry::RegisterComponent<Mask>("Trovask.Engine.Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    TypeRegistry::RegisterComponent<RectMask2D>("Trovask.Engine.RectMask2D").Field("padding", &RectMask2D::padding);
}

// Inherited members are listed again for each concrete type, through pointers to the base class's
// members. A new authored field in Graphic therefore has to be added to both Image and Text.
void RegisterGraphics()
{
    TypeRegistry::RegisterComponent<Image>("Trovask.Engine.Image")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("border", &Image::border)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    TypeRegistry::RegisterComponent<Text>("Trovask.Engine.Text")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);
    // The sprite, size and pivot inherited from SpriteRenderer are left out on purpose:
    // rasterising the text sets them, so authored values would be lost. The fields listed here are
    // written straight to the members, and the component's own comparison with what it last built
    // picks up the change.
    TypeRegistry::RegisterComponent<TextRenderer>("Trovask.Engine.TextRenderer")
        .Field("text", &TextRenderer::text)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &SpriteRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("maxWidth", &TextRenderer::maxWidth)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("layer", &Renderer::layer)
        .Field("pixelsPerLine", &TextRenderer::pixelsPerLine);
}

// T must derive from Selectable. Registers the four fields the widgets share and returns the
// builder, so the caller can chain the widget's own fields onto the same record. "colors" is a
// ColorBlock and goes through the nested Read and Write.
template <typename T>
TypeRegistry::Builder<T> RegisterSelectable(const char* name)
{
    return TypeRegistry::RegisterComponent<T>(name)
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

// Within each widget the component is registered first and its properties are added afterwards,
// because those find the record by name.
void RegisterWidgets()
{
    RegisterSelectable<Button>("Trovask.Engine.Button");
    RegisterSelectable<Toggle>(ToggleName).Field("graphic", &Toggle::graphic);
    // The on state is reached through IsOn and a setter, not a member pointer. The setter without
    // notification is used, as for the slider's value below, so that loading content does not pass
    // for a change made by the user.
    AddPropertyField<Toggle, bool>(
        ToggleName, "isOn", [](const Toggle& t) { return t.IsOn(); }, [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); });
    ToggleGroupProperty();
    TypeRegistry::RegisterComponent<ToggleGroup>("Trovask.Engine.ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    constexpr const char* sliderName = "Trovask.Engine.Slider";
    // The range is written as plain members, which does not adjust a value already set. If the
    // range were still 0 to 1, a value of 5 read before a maxValue of 10 would be clamped to 1 and
    // stay there; read after it, the value stays 5.
    RegisterSelectable<Slider>(sliderName)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    // After minValue and maxValue when authored after them: the value is clamped to the range.
    AddPropertyField<Slider, float>(
        sliderName, "value", [](const Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
    // Registered directly and not through RegisterSelectable, so it has none of the shared widget
    // fields such as "interactable" or "colors".
    TypeRegistry::RegisterComponent<ScrollRect>("Trovask.Engine.ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

// T must derive from LayoutGroup. Both directions share one field list, so a field added here
// appears in the horizontal and the vertical group alike. "padding" is a RectOffset and is read as
// a nested object.
template <typename T>
void RegisterLayoutGroup(const char* name)
{
    TypeRegistry::RegisterComponent<T>(name)
        .Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
    // The group stores its alignment as a small integer, so a plain field would lose the enum's
    // type and with it the anchor names. The property presents it as a TextAnchor and casts on the
    // way in and out: "MiddleCenter" becomes the enumerator, then its uint8_t value.
    AddPropertyField<T, TextAnchor>(
        name, "childAlignment", [](const T& g) { return static_cast<TextAnchor>(g.childAlignment); },
        [](T& g, TextAnchor a) { g.childAlignment = static_cast<uint8_t>(a); });
}

// LayoutElement is not a group, so it lists its own fields and shares nothing with
// RegisterLayoutGroup.
void RegisterLayout()
{
    RegisterLayoutGroup<HorizontalLayoutGroup>("Trovask.Engine.HorizontalLayoutGroup");
    RegisterLayoutGroup<VerticalLayoutGroup>("Trovask.Engine.VerticalLayoutGroup");
    TypeRegistry::RegisterComponent<LayoutElement>("Trovask.Engine.LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

} // namespace

// The only function here meant for callers outside; the helpers above are local to this source. A
// new UI component needs its registration in one of them to be available to content.
void RegisterUiTypes()
{
    // Enums and nested records go in ahead of the components whose fields use them.
    RegisterEnums();
    RegisterNested();
    RegisterCanvas();
    RegisterGraphics();
    RegisterWidgets();
    RegisterLayout();
}

} // namespace Trovask::Engine
