// The engine's components as content types. Nested values (a camera's viewport, a selectable's
// colour block, a layout group's padding) are read through Read / Write overloads found by
// argument-dependent lookup; values that must go through a setter are added as properties.
#include "engine/ui/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/DataJson.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Light.h"
#include "engine/render/StaticBatching.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UI.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Trovask::Engine {
namespace {

using Json = nlohmann::ordered_json;


} // namespace

static bool Read(DataValue v, Rect& out, FieldContext& c)
{
    Vector4 raw;
    if (!DataDetail::Read(v, raw, c)) {
        return false;
    }
    out = Rect(raw.x, raw.y, raw.z, raw.w);
    return true;
}

static void Write(DataOut o, const Rect& rect) { DataDetail::Write(o, Vector4(rect.x, rect.y, rect.width, rect.height)); }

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
VORN_NESTED(ColorBlock)
VORN_NESTED(RectOffset)
#undef VORN_NESTED

namespace {

// The registry keeps its type records; adding a field that goes through a setter needs the record
// itself, which the registry only hands out read-only.
TypeInfo& Record(std::string_view name)
{
    const TypeInfo* info = TypeRegistry::Find(name);
    if (info == nullptr) {
        throw std::logic_error("EngineTypes: '" + std::string(name) + "' is not registered");
    }
    return const_cast<TypeInfo&>(*info);
}

// A field read into a V and handed to `set`, written from `get`.
template <typename T, typename V, typename Get, typename Set>
void Property(std::string_view typeName, std::string fieldName, Get get, Set set)
{
    TypeInfo& info = Record(typeName);
    if (info.FindField(fieldName) != nullptr) {
        throw std::invalid_argument("EngineTypes: field '" + fieldName + "' of " + info.name + " registered twice");
    }
    FieldInfo field;
    field.name = std::move(fieldName);
    field.read = [set](void* object, DataValue value, FieldContext& context) {
        V read{};
        if (!DataDetail::ReadValue(value, read, context)) {
            return false;
        }
        set(*static_cast<T*>(object), std::move(read));
        return true;
    };
    field.write = [get](const void* object, DataOut out) { DataDetail::WriteValue(out, static_cast<V>(get(*static_cast<const T*>(object)))); };
    info.fields.push_back(std::move(field));
}

constexpr const char* ToggleName = "Trovask.Engine.Toggle";

// Toggle.group: the toggle joins the group once references resolve (it keeps a plain pointer,
// so the reference cannot be a field of its own).
void ToggleGroupProperty()
{
    FieldInfo field;
    field.name = "group";
    field.read = [](void* object, DataValue value, FieldContext& context) {
        PendingReference pending;
        if (!DataDetail::ReadReferencePath(value, pending.objectPath, pending.componentType, context)) {
            return false;
        }
        auto* toggle = static_cast<Toggle*>(object);
        toggle->SetGroup(nullptr);
        if (pending.objectPath.empty()) {
            return true;
        }
        pending.jsonPath = context.path;
        pending.assign = [toggle](SceneObject& target, const std::string& type, std::string& problem) {
            auto* group = target.GetComponent<ToggleGroup>();
            if (group == nullptr || (!type.empty() && type != "Trovask.Engine.ToggleGroup")) {
                problem = "object '" + target.Path() + "' has no ToggleGroup";
                return false;
            }
            toggle->SetGroup(group);
            return true;
        };
        context.references.push_back(std::move(pending));
        return true;
    };
    field.write = [](const void* object, DataOut out) {
        ToggleGroup* group = static_cast<const Toggle*>(object)->Group();
        DataDetail::WriteReference(out, group != nullptr ? &group->Object() : nullptr, group);
    };
    Record(ToggleName).fields.push_back(std::move(field));
}

// Every ease by its own name, so authored eases (fades, masks) read like the code.
void RegisterEase()
{
#define VORN_EASE(name) {#name, Ease::name}
    TypeRegistry::RegisterEnum<Ease>("Trovask.Engine.Ease", {
        VORN_EASE(Linear), VORN_EASE(InSine), VORN_EASE(OutSine), VORN_EASE(InOutSine),
        VORN_EASE(InQuad), VORN_EASE(OutQuad), VORN_EASE(InOutQuad), VORN_EASE(InCubic),
        VORN_EASE(OutCubic), VORN_EASE(InOutCubic), VORN_EASE(InQuart), VORN_EASE(OutQuart),
        VORN_EASE(InOutQuart), VORN_EASE(InQuint), VORN_EASE(OutQuint), VORN_EASE(InOutQuint),
        VORN_EASE(InExpo), VORN_EASE(OutExpo), VORN_EASE(InOutExpo), VORN_EASE(InCirc),
        VORN_EASE(OutCirc), VORN_EASE(InOutCirc), VORN_EASE(InBack), VORN_EASE(OutBack),
        VORN_EASE(InOutBack), VORN_EASE(InElastic), VORN_EASE(OutElastic), VORN_EASE(InOutElastic),
        VORN_EASE(InBounce), VORN_EASE(OutBounce), VORN_EASE(InOutBounce)});
#undef VORN_EASE
}

void RegisterEnums()
{
    RegisterEase();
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
    TypeRegistry::RegisterEnum<ProceduralShape>("Trovask.Engine.ProceduralShape", {{"Box", ProceduralShape::Box},
                                                                                   {"Cylinder", ProceduralShape::Cylinder},
                                                                                   {"Sphere", ProceduralShape::Sphere},
                                                                                   {"Torus", ProceduralShape::Torus},
                                                                                   {"Quad", ProceduralShape::Quad},
                                                                                   {"Lathe", ProceduralShape::Lathe},
                                                                                   {"Extrude", ProceduralShape::Extrude}});
}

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

void RegisterRendering()
{
    TypeRegistry::RegisterComponent<Camera>("Trovask.Engine.Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("viewport", &Camera::viewport)
        .Field("depth", &Camera::depth)
        .Field("clearColor", &Camera::clearColor)
        .Field("cullingMask", &Camera::cullingMask);
    TypeRegistry::RegisterComponent<MeshRenderer>("Trovask.Engine.MeshRenderer")
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("layer", &Renderer::layer);
    TypeRegistry::RegisterComponent<SpriteRenderer>("Trovask.Engine.SpriteRenderer")
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("layer", &Renderer::layer)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    constexpr const char* lineName = "Trovask.Engine.LineRenderer";
    TypeRegistry::RegisterComponent<LineRenderer>(lineName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("layer", &Renderer::layer)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("facing", &LineRenderer::facing);
    Property<LineRenderer, std::vector<Vector3>>(
        lineName, "positions", [](const LineRenderer& l) { return l.Positions(); },
        [](LineRenderer& l, std::vector<Vector3> points) { l.SetPositions(std::move(points)); });
    TypeRegistry::RegisterComponent<ProceduralMesh>("Trovask.Engine.ProceduralMesh")
        .Field("shape", &ProceduralMesh::shape)
        .Field("size", &ProceduralMesh::size)
        .Field("radius", &ProceduralMesh::radius)
        .Field("minorRadius", &ProceduralMesh::minorRadius)
        .Field("height", &ProceduralMesh::height)
        .Field("segments", &ProceduralMesh::segments)
        .Field("rings", &ProceduralMesh::rings)
        .Field("points", &ProceduralMesh::points);
    TypeRegistry::RegisterComponent<RendererMaterial>("Trovask.Engine.RendererMaterial")
        .Field("shader", &RendererMaterial::shader)
        .Field("color", &RendererMaterial::color)
        .Field("emissionColor", &RendererMaterial::emissionColor)
        .Field("specular", &RendererMaterial::specular);
    TypeRegistry::RegisterComponent<StaticGeometry>("Trovask.Engine.StaticGeometry");
    TypeRegistry::RegisterComponent<Light>("Trovask.Engine.Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("radius", &Light::radius);
    TypeRegistry::RegisterComponent<BakedLight>("Trovask.Engine.BakedLight")
        .Field("asset", &BakedLight::asset)
        .Field("ambient", &BakedLight::ambient);
}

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

template <typename T>
TypeRegistry::Builder<T> RegisterSelectable(const char* name)
{
    return TypeRegistry::RegisterComponent<T>(name)
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

void RegisterWidgets()
{
    RegisterSelectable<Button>("Trovask.Engine.Button");
    RegisterSelectable<Toggle>(ToggleName).Field("graphic", &Toggle::graphic);
    Property<Toggle, bool>(
        ToggleName, "isOn", [](const Toggle& t) { return t.IsOn(); }, [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); });
    ToggleGroupProperty();
    TypeRegistry::RegisterComponent<ToggleGroup>("Trovask.Engine.ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    constexpr const char* sliderName = "Trovask.Engine.Slider";
    RegisterSelectable<Slider>(sliderName)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    // After minValue and maxValue when authored after them: the value is clamped to the range.
    Property<Slider, float>(
        sliderName, "value", [](const Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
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
    Property<T, TextAnchor>(
        name, "childAlignment", [](const T& g) { return static_cast<TextAnchor>(g.childAlignment); },
        [](T& g, TextAnchor a) { g.childAlignment = static_cast<uint8_t>(a); });
}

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

template <typename T>
TypeRegistry::Builder<T> RegisterCollider(const char* name)
{
    return TypeRegistry::RegisterComponent<T>(name)
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("layer", &Collider2D::layer);
}

void RegisterPhysicsAndAudio()
{
    RegisterCollider<BoxCollider2D>("Trovask.Engine.BoxCollider2D").Field("size", &BoxCollider2D::size);
    RegisterCollider<CircleCollider2D>("Trovask.Engine.CircleCollider2D").Field("radius", &CircleCollider2D::radius);
    RegisterCollider<PolygonCollider2D>("Trovask.Engine.PolygonCollider2D").Field("points", &PolygonCollider2D::points);
    TypeRegistry::RegisterComponent<AudioSource>("Trovask.Engine.AudioSource")
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("pan", &AudioSource::pan)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("mute", &AudioSource::mute)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Field("spatial", &AudioSource::spatial)
        .Field("maxDistance", &AudioSource::maxDistance);
}

} // namespace

void RegisterEngineTypes()
{
    RegisterEnums();
    RegisterNested();
    RegisterRendering();
    RegisterCanvas();
    RegisterGraphics();
    RegisterWidgets();
    RegisterLayout();
    RegisterPhysicsAndAudio();
}

} // namespace Trovask::Engine
