/*
 * Runs the feedback form from the gesture to the stored report. The trigger counts fingers on each
 * update and opens the panel; typed text then goes into the message, and submitting gathers the
 * message and the sections of the form's child fields into one report for the feedback back-end.
 * The visible texts are derived: Refresh and SetStatus rebuild them from the message and the
 * status key, and run again when the language or a font size changes. The count of gesture blocks
 * is one value shared by triggers and blockers.
 */
#include "game/analytics/FeedbackForm.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/localization/Localization.h"
#include "game/persistence/ProfileNaming.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileTool.h"

namespace Trovask::Vorn {

using Engine::Log;

namespace {

// Holds the shared block count, created on first use. The second static is initialised once and
// registers a callback that sets the count back to 0 when the engine resets its statics; without
// it, old blocks would outlast the reset and keep the gesture off.
int& BlockCount()
{
    static int count = 0;
    static const int token = Engine::Statics::RegisterReset([] { count = 0; });
    (void)token;
    return count;
}

} // namespace

FeedbackFormPanel* FeedbackForm::Find() { return Engine::World::Get().FindComponent<FeedbackFormPanel>(true); }

bool FeedbackForm::Open()
{
    FeedbackFormPanel* form = Find();
    if (form == nullptr) {
        return false;
    }
    // The form may sit on an inactive object, which has to be activated before the panel opens.
    // The result below is asked of the panel because its base may decline to open.
    if (!form->Object().ActiveSelf()) {
        form->Object().SetActive(true);
    }
    form->Open(true);
    return form->IsOpen();
}

bool FeedbackForm::Submit(FeedbackFormPanel& form)
{
    Engine::FeedbackReport report;
    // An empty message adds no section, but the report is still submitted with what the fields
    // collect. The order -1 is one below a field's default SortOrder.
    if (!form.message.empty()) {
        report.AddSection("Message", -1).lines.push_back(form.message);
    }
    std::vector<FeedbackFormField*> fields;
    form.Object().GetComponentsInChildren(fields, true);
    for (FeedbackFormField* field : fields) {
        field->Collect(report);
    }
    // Copied before the back-end is asked, so it shows what was gathered even when storing fails.
    form.lastReport = report;
    const Engine::FileResult result = Engine::Feedback::Submit(report);
    if (!result) {
        Log::Error("[Feedback] The report was not stored: " + result.error);
    }
    return result.ok;
}

// --- The panel ----------------------------------------------------------------------------------

namespace {

// True for the bytes after the first of a UTF-8 character, whose top two bits are 10: in "é" (0xC3
// 0xA9) the second byte gives 0x80, the first 0xC0.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps over one whole UTF-8 character, so that a break never lands inside one: from 0 in "é" it
// returns 2. The position must lie inside the text, as the first step is taken unchecked.
size_t NextCharacter(const std::string& text, size_t at)
{
    ++at;
    while (at < text.size() && IsContinuation(text[at])) {
        ++at;
    }
    return at;
}

// The value with line breaks put into every word too wide for the text's rect (a folder path, a
// long run of letters): after the last '/' that fits, else after the last character that fits.
std::string BreakWideWords(const Engine::Text& text, std::string value)
{
    const Engine::RectTransform* rect = text.Object().GetComponent<Engine::RectTransform>();
    if (rect == nullptr || !text.wrap) {
        return value;
    }
    const float width = rect->Size().x;
    const Engine::Font& font = Engine::Font::Default();
    std::vector<Engine::TextLine> lines;
    // Each pass adds one break; a text has fewer breaks to add than characters.
    for (size_t pass = 0; pass < value.size(); ++pass) {
        // Laid out afresh on each pass, because the last break moved the lines behind it and the
        // lines' offsets must match the value as it now stands.
        font.LayOut(value, text.fontSize, width, true, lines);
        const auto wide = std::find_if(lines.begin(), lines.end(), [width](const Engine::TextLine& l) { return l.width > width; });
        if (wide == lines.end()) {
            break;
        }
        // The first character is taken unmeasured, so the break comes after at least one. With
        // room for ten equally wide characters, "/data/reports/long" fits up to "/data/repo"; the
        // last slash within that ends at 6, so the break goes in after "/data/".
        size_t fits = NextCharacter(value, wide->begin);
        size_t afterSlash = std::string::npos;
        for (size_t next = fits; next < wide->end; next = NextCharacter(value, next)) {
            if (font.MeasureWidth(std::string_view(value).substr(wide->begin, next - wide->begin), text.fontSize) > width) {
                break;
            }
            if (value[next - 1] == '/') {
                afterSlash = next;
            }
            fits = next;
        }
        value.insert(afterSlash != std::string::npos ? afterSlash : fits, "\n");
    }
    return value;
}

// The tail of a message that fits its text's rect, led by an ellipsis when lines were left out:
// the player always sees where the writing goes on.
std::string FittingTail(const Engine::Text& text, const std::string& full)
{
    const Engine::RectTransform* rect = text.Object().GetComponent<Engine::RectTransform>();
    const float lineHeight = text.LineHeight();
    if (rect == nullptr || lineHeight <= 0) {
        return full;
    }
    const Engine::Vector2 size = rect->Size();
    // At least one line, even in a rect lower than a line. A height of 100 with lines of 30 gives
    // 3; of five lines, the text then starts at the third.
    const int fitting = std::max(1, static_cast<int>(size.y / lineHeight));
    std::vector<Engine::TextLine> lines;
    Engine::Font::Default().LayOut(full, text.fontSize, size.x, text.wrap, lines);
    if (static_cast<int>(lines.size()) <= fitting) {
        return full;
    }
    return "\u2026" + full.substr(lines[lines.size() - static_cast<size_t>(fitting)].begin);
}

} // namespace

void FeedbackFormPanel::OnCreated()
{
    // The clicks stay connected from creation to destruction, while the language listener lives
    // only as long as the panel is enabled.
    if (Engine::Button* button = messageButton.Get()) {
        messageClicked = button->onClick.Add([this] { SetWriting(true); });
    }
    if (Engine::Button* button = submitButton.Get()) {
        submitClicked = button->onClick.Add([this] { SubmitForm(); });
    }
    UI::Panel::OnCreated();
    Refresh();
}

void FeedbackFormPanel::OnDestroyed()
{
    if (Engine::Button* button = messageButton.Get()) {
        button->onClick.Remove(messageClicked);
    }
    if (Engine::Button* button = submitButton.Get()) {
        button->onClick.Remove(submitClicked);
    }
    UI::Panel::OnDestroyed();
}

void FeedbackFormPanel::OnEnabled()
{
    UI::Panel::OnEnabled();
    languageChanged = MirelLocalization::Localization::Changed.Add([this] {
        // The key and argument are kept besides the finished text so that the status can be looked
        // up again in the new language.
        SetStatus(statusKey, statusArgument);
        Refresh();
    });
}

void FeedbackFormPanel::OnDisabled()
{
    MirelLocalization::Localization::Changed.Remove(languageChanged);
    languageChanged = {};
    // Takes back the text input request, which would otherwise outlast the form.
    SetWriting(false);
    UI::Panel::OnDisabled();
}

void FeedbackFormPanel::Open(bool playAnimation)
{
    const bool wasOpen = IsOpen();
    UI::Panel::Open(playAnimation);
    // Only a real change from closed to open resets the status and starts the writing; opening an
    // open form again leaves both as they are.
    if (!IsOpen() || wasOpen) {
        return;
    }
    SetStatus({}, {});
    justSubmitted = false;
    SetWriting(true);
}

void FeedbackFormPanel::Close(bool playAnimation)
{
    SetWriting(false);
    UI::Panel::Close(playAnimation);
}

void FeedbackFormPanel::SetWriting(bool value)
{
    // A request to write counts only while the panel is open, so callers need not check that
    // first.
    writing = value && IsOpen();
    // Only this form's own request is taken back: text input another screen asked for stays.
    if (writing != textRequested) {
        textRequested = writing;
        Engine::Device::RequestTextInput(writing);
    }
    Refresh();
}

void FeedbackFormPanel::Update()
{
    // The player's larger text changes the sizes: long words break at other places then.
    const Engine::Text* shownMessage = messageText.Get();
    const Engine::Text* shownStatus = statusText.Get();
    // The calls below store the size they used, so the comparison with that exact copy holds once
    // per change and not on every frame.
    if ((shownMessage != nullptr && shownMessage->fontSize != messageLaidOutAt) ||
        (shownStatus != nullptr && shownStatus->fontSize != statusLaidOutAt)) {
        SetStatus(statusKey, statusArgument);
        Refresh();
    }
    if (!writing) {
        return;
    }
    const std::string& typed = Engine::Input::InputString();
    if (typed.empty()) {
        return;
    }
    // Typed input may leave the message as it was. Comparing with this copy makes sure that only a
    // real change removes the confirmation and allows another submit.
    const std::string before = message;
    const bool ended = ProfileNaming::ApplyTyped(message, typed, MaxMessageLength);
    if (message != before) {
        justSubmitted = false;
        SetStatus({}, {});
    }
    // SetWriting refreshes by itself, so only the other branch has to.
    if (ended) {
        SetWriting(false);
    } else {
        Refresh();
    }
}

void FeedbackFormPanel::SubmitForm()
{
    if (justSubmitted) {
        return;
    }
    SetWriting(false);
    // A failed submit keeps the message and leaves justSubmitted false, so the player can try
    // again.
    if (!FeedbackForm::Submit(*this)) {
        SetStatus("FeedbackForm_Failed", {});
        Refresh();
        return;
    }
    message.clear();
    justSubmitted = true;
    // Only the bundle writer can name a path; with another back-end the cast gives null and the
    // general confirmation is shown. In the browser just the file name appears:
    // "/data/feedback/a.zip" becomes "a.zip".
    const auto* writer = dynamic_cast<const Engine::FeedbackBundleWriter*>(&Engine::Feedback::Backend());
    const std::string path = writer != nullptr ? writer->LastPath() : std::string();
    if (path.empty()) {
        SetStatus("FeedbackForm_Saved", {});
    } else if (Engine::Device::Platform() == Engine::PlatformKind::Web) {
        SetStatus("FeedbackForm_Downloaded", std::filesystem::path(path).filename().string());
    } else {
        SetStatus("FeedbackForm_SavedTo", path);
    }
    Refresh();
}

// Takes its strings by value because callers pass statusKey and statusArgument themselves, which
// are assigned here. The line breaks go into the shown text alone; status keeps the plain wording.
void FeedbackFormPanel::SetStatus(std::string key, std::string argument)
{
    statusKey = std::move(key);
    statusArgument = std::move(argument);
    status = statusKey.empty()            ? std::string()
             : statusArgument.empty()     ? MirelLocalization::Localization::GetString(statusKey)
                                          : MirelLocalization::Localization::GetString(statusKey, statusArgument);
    if (Engine::Text* text = statusText.Get()) {
        text->SetText(BreakWideWords(*text, status));
        statusLaidOutAt = text->fontSize;
    }
}

void FeedbackFormPanel::Refresh()
{
    if (Engine::Button* button = submitButton.Get()) {
        // Mirrors the check in SubmitForm, so the button is disabled exactly when a press would do
        // nothing.
        button->interactable = !justSubmitted;
    }
    Engine::Text* text = messageText.Get();
    if (text == nullptr) {
        return;
    }
    // Noted before the early return for the placeholder; otherwise Update would lay everything out
    // again each frame while the message is empty.
    messageLaidOutAt = text->fontSize;
    // The placeholder until the player writes, which says where the writing goes.
    if (message.empty()) {
        text->color = placeholderColor;
        text->SetText(MirelLocalization::Localization::GetString(placeholderKey));
        return;
    }
    // Words are broken before the tail is cut, because the breaks change the number of lines. The
    // caret is appended before both steps, so it is measured too and stays in the visible tail.
    text->color = messageColor;
    // A caret while writing.
    text->SetText(FittingTail(*text, BreakWideWords(*text, writing ? message + "|" : message)));
}

void FeedbackFormVornCollector::Collect(Engine::FeedbackReport& report)
{
    Engine::FeedbackSection* section = report.FindSection(SectionTitle);
    // Fields with the same title share one section; the SortOrder of the field that creates it
    // counts.
    if (section == nullptr) {
        section = &report.AddSection(SectionTitle, SortOrder);
    }
    const Engine::Scene* active = Engine::World::Get().ActiveScene();
    section->lines.push_back("Scene: " + (active != nullptr ? active->Name() : std::string()));
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    const std::string closeUp = saveFile ? saveFile->CurrentCloseUp() : std::string();
    section->lines.push_back("CloseUp: " + (closeUp.empty() ? std::string("None") : closeUp));
    if (saveFile) {
        // The persisted fields only, as the save tool dumps them: indented, escaped to ASCII.
        report.Attach(SaveFileAttachment, SaveFileTool::ToJson(*saveFile));
    }
}

void FeedbackFormTrigger::BlockTouchInput() { ++BlockCount(); }

void FeedbackFormTrigger::AllowTouchInput()
{
    int& count = BlockCount();
    if (count <= 0) {
        Log::Warning("[Feedback] The four-finger gesture was allowed more often than it was blocked.");
        // Held at 0 because from -1 the next block would only reach 0 and block nothing.
        count = 0;
        return;
    }
    --count;
}

int FeedbackFormTrigger::InputBlockRequestCount() { return BlockCount(); }

namespace {

// A finger lifted this frame is still listed in its release frame; it no longer touches.
int FingersDown()
{
    int down = 0;
    for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
        const Engine::TouchPhase phase = Engine::Input::GetTouch(i).phase;
        if (phase != Engine::TouchPhase::Ended && phase != Engine::TouchPhase::Canceled) {
            ++down;
        }
    }
    return down;
}

} // namespace

void FeedbackFormTrigger::Update()
{
    // A block counts like lifted fingers: if the last one goes while four fingers are still down,
    // the form opens on the next update. Otherwise the fourth finger opens it, a fifth does
    // nothing, and dropping to three re-arms it.
    if (BlockCount() > 0 || FingersDown() < FingerCount) {
        touchTriggered = false;
        return;
    }
    if (!touchTriggered) {
        // Set whether or not a form is found, so a missing form is not searched for on every frame
        // of the touch.
        touchTriggered = true;
        FeedbackForm::Open();
    }
}

} // namespace Trovask::Vorn
