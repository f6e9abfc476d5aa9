#pragma once
// The feedback form's report and where it goes. A report is a few titled sections of text lines
// (shown in sort order) and text attachments. Submitting hands it to the back-end; the default
// one writes a feedback bundle into the data folder and offers it to the player (the web
// front-end turns the offer into a file download). Nothing leaves the device unless the player
// submits, and even then only as a file the player holds.
//
// The bundle is one JSON document:
//   {"format":"vorn-feedback","version":1,"time":<UTC ms>,
//    "sections":[{"title":..,"sortOrder":..,"lines":[..]}],"attachments":[{"name":..,"text":..}]}
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/Files.h"

namespace Trovask::Engine {

struct FeedbackSection {
    std::string title;
    int sortOrder = 0;
    std::vector<std::string> lines;
};

struct FeedbackAttachment {
    std::string name;
    std::string text;
};

struct FeedbackReport {
    std::vector<FeedbackSection> sections;
    std::vector<FeedbackAttachment> attachments;

    FeedbackSection* FindSection(std::string_view title);
    // The section of that title, added (with sortOrder) when missing.
    FeedbackSection& AddSection(std::string_view title, int sortOrder);
    void Attach(std::string name, std::string text);
};

class IFeedbackBackend {
public:
    virtual ~IFeedbackBackend() = default;
    virtual FileResult Submit(const FeedbackReport& report) = 0;
};

// Writes "feedback-<UTC ms>.json" into the data folder with the crash-safe write.
class FeedbackBundleWriter : public IFeedbackBackend {
public:
    static constexpr size_t MaxBundleBytes = size_t{16} << 20;
    FileResult Submit(const FeedbackReport& report) override;
    // The bundle's text; sections in sort order (stable). Invalid UTF-8 is replaced.
    static std::string Format(const FeedbackReport& report, int64_t time);
    const std::string& LastPath() const { return lastPath; }

private:
    std::string lastPath;
};

class Feedback {
public:
    // Installs a back-end; none returns to the bundle writer. An engine reset returns to it too.
    static void SetBackend(std::unique_ptr<IFeedbackBackend> backend);
    static IFeedbackBackend& Backend();
    static FileResult Submit(const FeedbackReport& report) { return Backend().Submit(report); }

    // Called after a bundle is written, with its file name and text: the web front-end offers it
    // as a download. Front-end plumbing: engine resets leave it in place.
    using Offer = std::function<void(const std::string& fileName, const std::string& text)>;
    static void SetOffer(Offer offer);
    static void OfferFile(const std::string& fileName, const std::string& text);
};

} // namespace Trovask::Engine
