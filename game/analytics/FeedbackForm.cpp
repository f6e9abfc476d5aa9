#include "game/analytics/FeedbackForm.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileTool.h"

namespace Trovask::Vorn {

using Engine::Log;

namespace {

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
    if (!form->Object().ActiveSelf()) {
        form->Object().SetActive(true);
    }
    form->Open(true);
    return form->IsOpen();
}

bool FeedbackForm::Submit(FeedbackFormPanel& form)
{
    Engine::FeedbackReport report;
    if (!form.message.empty()) {
        report.AddSection("Message", -1).lines.push_back(form.message);
    }
    std::vector<FeedbackFormField*> fields;
    form.Object().GetComponentsInChildren(fields, true);
    for (FeedbackFormField* field : fields) {
        field->Collect(report);
    }
    form.lastReport = report;
    const Engine::FileResult result = Engine::Feedback::Submit(report);
    if (!result) {
        Log::Error("[Feedback] The report was not stored: " + result.error);
    }
    return result.ok;
}

void FeedbackFormPanel::SubmitForm()
{
    if (FeedbackForm::Submit(*this)) {
        message.clear();
        Close(true);
    }
}

void FeedbackFormVornCollector::Collect(Engine::FeedbackReport& report)
{
    Engine::FeedbackSection* section = report.FindSection(SectionTitle);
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
    if (BlockCount() > 0 || FingersDown() < FingerCount) {
        touchTriggered = false;
        return;
    }
    if (!touchTriggered) {
        touchTriggered = true;
        FeedbackForm::Open();
    }
}

} // namespace Trovask::Vorn
