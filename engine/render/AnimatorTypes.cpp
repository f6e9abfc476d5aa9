// The registered names and authored fields of the animation and particle types. Nested records
// (clips, tracks, states, ...) are read and written as JSON objects through their own field
// lists, which are not registered types themselves; curves are arrays of keys.
#include "engine/data/DataJson.h"
#include "engine/render/Animator.h"
#include "engine/render/LegacyAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Timeline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Trovask::Engine {
namespace {

// Checked before any key is read. The error text in Read repeats the number, so change both
// together.
constexpr size_t MaxCurveKeys = 4096;

using Json = nlohmann::ordered_json;


} // namespace

// Found by argument-dependent lookup from the registry's field readers and writers.
static bool Read(DataValue v, AnimationCurve& out, FieldContext& c)
{
    // The static_cast checks nothing: the pointer must refer to an ordered_json, the same type
    // that Write below fills in. A plain nlohmann::json is a different type.
    const Json& json = *static_cast<const Json*>(v.json);
    if (!json.is_array() || json.size() > MaxCurveKeys) {
        return c.Fail("a curve is an array of at most 4096 keys [time, value] or [time, value, in, out]");
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < json.size(); ++i) {
        // Declared ahead of the checks, so each Fail call in this iteration runs while the key's
        // index is in scope.
        PathScope scope(c, i);
        const Json& k = json[i];
        // Exactly two or four numbers; a key with only one tangent is refused. The array test
        // comes first, so the size and element tests apply to an array alone.
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const Json& n) { return n.is_number(); })) {
            return c.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        // The zeros serve as tangents for the short form: [1, 5] becomes time 1, value 5, tangents
        // 0 and 0.
        double raw[4] = {0, 0, 0, 0};
        for (size_t n = 0; n < k.size(); ++n) {
            raw[n] = k[n].get<double>();
            // Tested as a double, before narrowing. The bound of 1e30 lies well below the largest
            // float (about 3.4e38), so the casts below cannot overflow to infinity.
            if (!std::isfinite(raw[n]) || std::fabs(raw[n]) > 1e30) {
                return c.Fail("a key holds a number out of range");
            }
        }
        const Keyframe key{static_cast<float>(raw[0]), static_cast<float>(raw[1]), static_cast<float>(raw[2]),
                           static_cast<float>(raw[3])};
        keys.push_back(key);
    }
    // Assigned only once every key has passed, so a failed read leaves the caller's curve as it
    // was. Keys are handed over in file order, without sorting here, and an empty array is
    // accepted as a curve with no keys.
    out = AnimationCurve(std::move(keys));
    return true;
}

static void Write(DataOut o, const AnimationCurve& curve)
{
    Json& json = *static_cast<Json*>(o.json);
    // Replaces whatever the node held, so a curve without keys is written as an empty array and
    // not as null.
    json = Json::array();
    for (const Keyframe& k : curve.Keys()) {
        // Writes the four-number form every time, even for a key that was read from two numbers;
        // Read accepts both.
        json.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    }
}

// These overloads stand directly in Trovask::Engine, as static functions, because
// argument-dependent lookup does not see into an unnamed namespace nested there. Moving them into
// the one above or below would hide them from the registry's templates.
#define VORN_NESTED(Type)                                                                           \
    static bool Read(DataValue v, Type& out, FieldContext& c) { return ReadNestedRecord(v, out, c); } \
    static void Write(DataOut o, const Type& value) { WriteNestedRecord(o, value); }
// Each type here also has its field list in RegisterNested. A new nested record needs both: the
// pair of functions made here and the DescribeNestedRecord call that names its fields.
VORN_NESTED(PropertyTrack)
VORN_NESTED(AnimationEventKey)
VORN_NESTED(AnimationClip)
VORN_NESTED(AnimatorParameter)
VORN_NESTED(AnimatorCondition)
VORN_NESTED(AnimatorState)
VORN_NESTED(AnimatorTransition)
VORN_NESTED(TimelineEvent)
VORN_NESTED(TimelineClip)
VORN_NESTED(ParticleBurst)
#undef VORN_NESTED

namespace {

// Each enumerator is tied to its name by hand, so reordering a C++ enum does not change the names.
// A new enumerator has no name until it is added here, and renaming a string affects data that
// already uses it.
void RegisterEnums()
{
    TypeRegistry::RegisterEnum<WrapMode>("Trovask.Engine.WrapMode", {{"Default", WrapMode::Default},
                                                                     {"Once", WrapMode::Once},
                                                                     {"Loop", WrapMode::Loop},
                                                                     {"PingPong", WrapMode::PingPong},
                                                                     {"ClampForever", WrapMode::ClampForever}});
    TypeRegistry::RegisterEnum<AnimatorParameterType>(
        "Trovask.Engine.AnimatorParameterType",
        {{"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}});
    TypeRegistry::RegisterEnum<AnimatorConditionMode>(
        "Trovask.Engine.AnimatorConditionMode", {{"If", AnimatorConditionMode::If}, {"IfNot", AnimatorConditionMode::IfNot}});
    TypeRegistry::RegisterEnum<TimelineWrapMode>(
        "Trovask.Engine.TimelineWrapMode",
        {{"Hold", TimelineWrapMode::Hold}, {"Loop", TimelineWrapMode::Loop}, {"None", TimelineWrapMode::None}});
    TypeRegistry::RegisterEnum<ParticleShape>("Trovask.Engine.ParticleShape", {{"Point", ParticleShape::Point},
                                                                               {"Sphere", ParticleShape::Sphere},
                                                                               {"Cone", ParticleShape::Cone},
                                                                               {"Box", ParticleShape::Box}});
    TypeRegistry::RegisterEnum<ParticleSimulationSpace>(
        "Trovask.Engine.ParticleSimulationSpace",
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    TypeRegistry::RegisterEnum<ParticleTriggerShape>("Trovask.Engine.ParticleTriggerShape",
                                                     {{"None", ParticleTriggerShape::None},
                                                      {"Box", ParticleTriggerShape::Box},
                                                      {"Circle", ParticleTriggerShape::Circle}});
}

void RegisterNested()
{
    // The curve field goes through the hand-written Read and Write above, while the track around
    // it uses the generated pair.
    DescribeNestedRecord<PropertyTrack>("PropertyTrack")
        .Field("path", &PropertyTrack::path)
        .Field("component", &PropertyTrack::component)
        .Field("property", &PropertyTrack::property)
        .Field("curve", &PropertyTrack::curve);
    // The record's name differs from its C++ type, AnimationEventKey.
    DescribeNestedRecord<AnimationEventKey>("AnimationEvent").Field("time", &AnimationEventKey::time).Field("name", &AnimationEventKey::name);
    // A length of 0 is valid data: AnimationClip::Length then takes the last key or event time.
    DescribeNestedRecord<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
    // The data field is called "default", a C++ keyword, so the member has to carry a different
    // name.
    DescribeNestedRecord<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("default", &AnimatorParameter::defaultValue);
    DescribeNestedRecord<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode);
    DescribeNestedRecord<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("loop", &AnimatorState::loop);
    // The state names are plain strings at this point, and nothing here checks that they exist.
    // The animator turns them into indexes, where an empty `from` means any state and an unknown
    // `to` becomes -1.
    DescribeNestedRecord<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
    DescribeNestedRecord<TimelineEvent>("TimelineEvent").Field("time", &TimelineEvent::time).Field("name", &TimelineEvent::name);
    DescribeNestedRecord<TimelineClip>("TimelineClip")
        .Field("name", &TimelineClip::name)
        .Field("kind", &TimelineClip::kind)
        .Field("target", &TimelineClip::target)
        .Field("start", &TimelineClip::start)
        .Field("duration", &TimelineClip::duration)
        .Field("values", &TimelineClip::values);
    DescribeNestedRecord<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// Called last by RegisterAnimationTypes, when the particle enums and the ParticleBurst record have
// already been described. A member left out of this list is not an authored field and can be set
// from code only.
void RegisterParticles()
{
    TypeRegistry::RegisterComponent<ParticleSystem>("Trovask.Engine.ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColor2", &ParticleSystem::startColor2)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Field("unscaledTime", &ParticleSystem::unscaledTime)
        .Field("inCanvas", &ParticleSystem::inCanvas)
        .Field("triggerShape", &ParticleSystem::triggerShape)
        .Field("triggerCenter", &ParticleSystem::triggerCenter)
        .Field("triggerSize", &ParticleSystem::triggerSize)
        .Field("triggerRadius", &ParticleSystem::triggerRadius)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("layer", &ParticleSystem::layer);
}

} // namespace

// Works from the inside out: enums, then nested records, then the assets and components built from
// them. There is no guard against a second call, which simply makes every registration again, so
// repeating it relies on the registry accepting a name it already has.
void RegisterAnimationTypes()
{
    RegisterEnums();
    RegisterNested();
    TypeRegistry::RegisterAsset<AnimatorController>("Trovask.Engine.AnimatorController")
        .Field("clips", &AnimatorController::clips)
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("transitions", &AnimatorController::transitions);
    TypeRegistry::RegisterAsset<TimelineAsset>("Trovask.Engine.TimelineAsset")
        .Field("duration", &TimelineAsset::duration)
        .Field("events", &TimelineAsset::events)
        .Field("tracks", &TimelineAsset::tracks)
        .Field("clips", &TimelineAsset::clips);
    // "controller" maps to the public key, not to the private shared pointer of that name, which
    // is filled at Start or by SetController. Playback state such as the current state, its time
    // and the parameter values is not listed, so it is not authored data.
    TypeRegistry::RegisterComponent<Animator>("Trovask.Engine.Animator")
        .Field("controller", &Animator::controllerKey)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime);
    TypeRegistry::RegisterComponent<LegacyAnimation>("Trovask.Engine.LegacyAnimation")
        .Field("clips", &LegacyAnimation::clips)
        .Field("clip", &LegacyAnimation::clip)
        .Field("playAutomatically", &LegacyAnimation::playAutomatically)
        .Field("wrapMode", &LegacyAnimation::wrapMode)
        .Field("speed", &LegacyAnimation::speed)
        .Field("unscaledTime", &LegacyAnimation::unscaledTime);
    // As with the animator, "timeline" stands for the key member, timelineKey.
    TypeRegistry::RegisterComponent<TimelinePlayer>("Trovask.Engine.TimelinePlayer")
        .Field("timeline", &TimelinePlayer::timelineKey)
        .Field("playOnAwake", &TimelinePlayer::playOnAwake)
        .Field("wrapMode", &TimelinePlayer::wrapMode)
        .Field("unscaledTime", &TimelinePlayer::unscaledTime);
    RegisterParticles();
}

} // namespace Trovask::Engine
