/*
 * Turns a feedback report into one JSON file and passes the same text on to a registered handler.
 * Submit on the default back-end formats the report, checks its size, writes it and only then
 * makes the offer, so a failed write offers nothing. The back-end slot is filled on first use and
 * emptied by a reset, while the offer handler sits apart behind its own mutex.
 */
#include "engine/services/Feedback.h"

#include <algorithm>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"

namespace Trovask::Engine {

FeedbackSection* FeedbackReport::FindSection(std::string_view title)
{
    for (FeedbackSection& section : sections) {
        if (section.title == title) {
            return &section;
        }
    }
    return nullptr;
}

FeedbackSection& FeedbackReport::AddSection(std::string_view title, int sortOrder)
{
    // An existing section keeps its own sortOrder; the argument counts only for a new one. The
    // returned reference lasts until a later addition makes the vector reallocate.
    if (FeedbackSection* found = FindSection(title)) {
        return *found;
    }
    sections.push_back(FeedbackSection{std::string(title), sortOrder, {}});
    return sections.back();
}

void FeedbackReport::Attach(std::string name, std::string text)
{
    attachments.push_back(FeedbackAttachment{std::move(name), std::move(text)});
}

std::string FeedbackBundleWriter::Format(const FeedbackReport& report, int64_t time)
{
    // Sorting pointers leaves the const report untouched and copies no lines. Orders 5, 1, 5 come
    // out as 1, then the two fives as they were added.
    std::vector<const FeedbackSection*> ordered;
    for (const FeedbackSection& section : report.sections) {
        ordered.push_back(&section);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const FeedbackSection* a, const FeedbackSection* b) { return a->sortOrder < b->sortOrder; });
    nlohmann::ordered_json bundle;
    bundle["format"] = "vorn-feedback";
    bundle["version"] = 1;
    bundle["time"] = time;
    bundle["sections"] = nlohmann::ordered_json::array();
    for (const FeedbackSection* section : ordered) {
        nlohmann::ordered_json entry;
        entry["title"] = section->title;
        entry["sortOrder"] = section->sortOrder;
        entry["lines"] = section->lines;
        bundle["sections"].push_back(std::move(entry));
    }
    bundle["attachments"] = nlohmann::ordered_json::array();
    for (const FeedbackAttachment& attachment : report.attachments) {
        nlohmann::ordered_json entry;
        entry["name"] = attachment.name;
        entry["text"] = attachment.text;
        bundle["attachments"].push_back(std::move(entry));
    }
    // Texts come from the player and from files: a bad byte must not lose the whole report.
    return bundle.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

FileResult FeedbackBundleWriter::Submit(const FeedbackReport& report)
{
    const int64_t time = Time::UtcNowMilliseconds();
    const std::string text = Format(report, time);
    // Measured on the finished JSON, where escapes and indentation count too: 16777216 bytes pass,
    // one more is refused before anything is written.
    if (text.size() > MaxBundleBytes) {
        return FileResult::Failure("the feedback report is too large (" + std::to_string(text.size()) + " bytes)");
    }
    const std::string fileName = "feedback-" + std::to_string(time) + ".json";
    const std::string path = Files::Combine(Files::DataFolder(), fileName);
    FileResult result = Files::WriteAtomic(path, text);
    if (!result) {
        Log::Error("[Feedback] Cannot write the feedback bundle: " + result.error);
        return result;
    }
    // Set only after a successful write, so a failure leaves the path of the previous bundle.
    lastPath = path;
    Log::Info("[Feedback] Feedback bundle written: " + path);
    Feedback::OfferFile(fileName, text);
    return result;
}

namespace {

std::unique_ptr<IFeedbackBackend>& Slot()
{
    static std::unique_ptr<IFeedbackBackend> backend;
    static const int token = Statics::RegisterReset([] { backend.reset(); });
    (void)token;
    return backend;
}

std::mutex offerMutex;
Feedback::Offer offerSlot;

} // namespace

void Feedback::SetBackend(std::unique_ptr<IFeedbackBackend> backend) { Slot() = std::move(backend); }

IFeedbackBackend& Feedback::Backend()
{
    std::unique_ptr<IFeedbackBackend>& slot = Slot();
    if (!slot) {
        slot = std::make_unique<FeedbackBundleWriter>();
    }
    return *slot;
}

void Feedback::SetOffer(Offer offer)
{
    std::lock_guard<std::mutex> lock(offerMutex);
    offerSlot = std::move(offer);
}

void Feedback::OfferFile(const std::string& fileName, const std::string& text)
{
    Offer offer;
    {
        std::lock_guard<std::mutex> lock(offerMutex);
        // The copy is called after the lock is released: a handler may call SetOffer without
        // deadlocking, and replacing it meanwhile does not destroy the function being run.
        offer = offerSlot;
    }
    if (offer) {
        offer(fileName, text);
    }
}

} // namespace Trovask::Engine
