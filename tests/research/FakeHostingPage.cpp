// The stand-in hosting page: content records sent as the JSON texts a page sends.
#include "research/FakeHostingPage.h"

#include <nlohmann/json.hpp>

namespace wbn::testing {

void FakeHostingPage::UnlockContent(const ContentData& content) { bridge_.UnlockContent(content.ToJson().dump()); }
void FakeHostingPage::StartContent(const ContentData& content) { bridge_.StartContent(content.ToJson().dump()); }
void FakeHostingPage::EndContent(const ContentData& content) { bridge_.EndContent(content.ToJson().dump()); }

}  // namespace wbn::testing
