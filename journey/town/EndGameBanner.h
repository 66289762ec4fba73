#pragma once
// The banner the town shows once, when it is full: a header, a body and two
// closing lines. It is made from the template "Wumbelinville/EndGameBanner" and is
// on screen from the moment it is made; showing only fills its texts and reports
// it shown. Its dismiss control hides it and reports it gone.
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

using BannerEvent = platform::Event<>;

class EndGameBanner : public platform::Component {
public:
    static constexpr const char* kTemplatePath = "Wumbelinville/EndGameBanner";

    BannerEvent bannerHasAppeared;
    BannerEvent bannerHasDisappeared;

    // Set by the template.
    platform::Ref<platform::Text> _header;
    platform::Ref<platform::Text> _body;
    platform::Ref<platform::Text> _end1;
    platform::Ref<platform::Text> _end2;

    void Show(const std::string& header, const std::string& body, const std::string& end1, const std::string& end2);
    // The banner's dismiss control.
    void Hide();
};

}  // namespace wbn
