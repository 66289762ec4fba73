// Libraries opened when first used: the HTTP library is found whole, and a missing library or one
// without the functions asked for is refused with a reason, never half bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/object/SharedLibrary.h"

using namespace wbn::platform;

namespace {

// Opens libraries by candidate name and checks what is left behind on success and on refusal.
// OpenCurl takes a list of names and yields either a filled table of function pointers or a reason
// in text. The lower pair, OpenSharedLibrary and BindFunction, is tried separately on the maths
// library, which loads but has none of the HTTP functions.
TEST(SharedLibrary, TheHttpLibraryOpensWithEveryFunction) {
    CurlApi api;
    std::string why;
    ASSERT_TRUE(OpenCurl(CurlLibraryNames(), api, why)) << why;
    EXPECT_EQ(why, "");
#define WBN_EXPECT_BOUND(name) EXPECT_NE(api.name, nullptr) << #name;
    // The library's function list is expanded with the check above, so a function added to the
    // list is checked here without touching the test.
    WBN_CURL_FUNCTIONS(WBN_EXPECT_BOUND)
#undef WBN_EXPECT_BOUND
    ASSERT_NE(Curl(), nullptr);
    // Calls through a bound pointer, which shows that it leads to a working function and is not
    // merely non-null.
    EXPECT_STREQ(Curl()->easy_strerror(CURLE_OK), "No error");
}

TEST(SharedLibrary, AMissingOrWrongLibraryIsRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string because;  // found in the reason
    } cases[] = {
        {"no names", {}, "no library name"},
        {"a library that is not there", {"libwbn-not-installed.so.9"}, "libwbn-not-installed.so.9"},
        {"a library without the functions", {"libm.so.6"}, "lacks curl_global_init"},
        {"the missing one is passed over", {"libwbn-not-installed.so.9", "libm.so.6"}, "lacks curl_"},
    };
    for (const Case& c : cases) {
        CurlApi api;
        std::string why;
        EXPECT_FALSE(OpenCurl(c.names, api, why)) << c.what;
        EXPECT_NE(why.find(c.because), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(api.easy_init, nullptr) << c.what << ": nothing is bound from a refused library";
    }
}

TEST(SharedLibrary, BindingNotesOnlyTheFirstMissingFunction) {
    std::string why;
    void* lib = OpenSharedLibrary({"libm.so.6"}, why);
    ASSERT_NE(lib, nullptr) << why;
    double (*cosine)(double) = nullptr;
    void (*none)() = nullptr;
    void (*other)() = nullptr;
    std::string missing;
    BindFunction(lib, cosine, "cos", missing);
    BindFunction(lib, none, "wbn_no_such_function", missing);
    BindFunction(lib, other, "wbn_another_missing_one", missing);
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(none, nullptr);
    // Binding "cos" left the text empty, the second call filled it, and the third must not
    // overwrite it.
    EXPECT_EQ(missing, "wbn_no_such_function");
}

}  // namespace
