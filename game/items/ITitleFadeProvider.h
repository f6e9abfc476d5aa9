#pragma once
// Whether the item title should show while a model is on the workbench (hidden while zoomed in or
// reading).
namespace Trovask::Vorn {

class ITitleFadeProvider {
public:
    virtual ~ITitleFadeProvider() = default;
    virtual bool TitleShouldShow() const = 0;
};

} // namespace Trovask::Vorn
