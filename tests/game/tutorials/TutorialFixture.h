#pragma once
// Tutorial tests: a current save file (writes go to the test's data folder), the shared tutorial
// panel, and helpers that author a sequence with its steps as children.
#include "game/persistence/SaveFile.h"
#include "game/tutorials/MainTutorial.h"
#include "tests/game/ui/UiGameFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace Trovask::Vorn::Testing {

class TutorialFixture : public GameUiTest {
protected:
    TutorialFixture() { MakeSaveFileAndPanel(); }

    // A clean engine with a new save file and panel, for tests that loop over cases.
    void Reset()
    {
        Fresh();
        MakeSaveFileAndPanel();
    }

    void MakeSaveFileAndPanel()
    {
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_secret.vorn");
        SaveFile::SetCurrent(save);
        Authored("Panel_Tutorial", [this](Engine::SceneObject& o) {
            o.AddComponent<Engine::RectTransform>();
            o.AddComponent<Engine::Canvas>();
            o.AddComponent<Engine::CanvasGroup>();
            panel = &o.AddComponent<UI::TutorialPanel>();
        });
    }

    // An inactive sequence object; add steps with Step<T>, then Activate.
    template <typename Sequence = Tutorials::TutorialSequence>
    Sequence& MakeSequence(const std::string& key)
    {
        Engine::SceneObject& o = Create("Tutorial_" + key);
        o.SetActive(false);
        auto& sequence = o.AddComponent<Sequence>();
        sequence.saveKey = key;
        return sequence;
    }
    template <typename T>
    T& AddStep(Tutorials::TutorialSequence& sequence, const std::string& name,
               const std::function<void(T&)>& author = nullptr)
    {
        Engine::SceneObject& o = Create(name, &sequence.Object());
        T& step = o.AddComponent<T>();
        step.textKey = "Text_" + name;
        if (author) {
            author(step);
        }
        return step;
    }
    static void Activate(Tutorials::TutorialSequence& sequence) { sequence.Object().SetActive(true); }

    std::shared_ptr<SaveFile> save;
    UI::TutorialPanel* panel = nullptr;
};

} // namespace Trovask::Vorn::Testing
