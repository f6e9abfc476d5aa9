/*
 * Keeps event parameters in a small ordered list searched linearly by name, and holds the one
 * back-end that receives events. Slot owns that back-end; Backend fills an empty slot on demand,
 * so a send needs no setup.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Statics.h"
#include "engine/services/PlayLog.h"

namespace Trovask::Engine {

void AnalyticsParameters::Set(std::string_view name, AnalyticsValue value)
{
    for (auto& [key, existing] : entries) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::string(name), std::move(value));
}

const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const
{
    for (const auto& [key, value] : entries) {
        if (key == name) {
            // Points into the vector: a later Set with a new name, or Clear, can invalidate it.
            return &value;
        }
    }
    return nullptr;
}

std::string_view StandardAnalyticsEventName(StandardAnalyticsEvent event)
{
    return event == StandardAnalyticsEvent::TutorialStart ? "tutorial_begin" : "tutorial_complete";
}

namespace {

std::unique_ptr<IAnalyticsBackend>& Slot()
{
    static std::unique_ptr<IAnalyticsBackend> backend;
    static const int token = Statics::RegisterReset([] { backend.reset(); });
    (void)token;
    return backend;
}

} // namespace

void Analytics::SetBackend(std::unique_ptr<IAnalyticsBackend> backend) { Slot() = std::move(backend); }

IAnalyticsBackend& Analytics::Backend()
{
    std::unique_ptr<IAnalyticsBackend>& slot = Slot();
    // Also covers the slot emptied by a reset or by SetBackend(nullptr).
    if (!slot) {
        slot = std::make_unique<PlayLog>();
    }
    return *slot;
}

} // namespace Trovask::Engine
