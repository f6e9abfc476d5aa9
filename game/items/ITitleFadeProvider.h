#pragma once
// Whether the item title should show while a model is on the workbench (hidden while zoomed in or
// reading). A tutorial step may keep it hidden whatever the provider says: the override lives
// here, set from above (the tutorials), read by the title; an engine reset clears it.
namespace Trovask::Vorn {

class ITitleFadeProvider {
public:
    virtual ~ITitleFadeProvider() = default;
    virtual bool TitleShouldShow() const = 0;

    static bool TutorialOverride();
    static void SetTutorialOverride(bool value);
};

} // namespace Trovask::Vorn
