// The link check before the device opens a link: which links are well-formed http(s) links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WebLink.h"

namespace {

struct LinkCase {
    const char* why;
    std::string url;
};

TEST(WebLinkTest, WellFormedHttpAndHttpsLinksAreOpenable) {
    const std::vector<LinkCase> accepted = {
        {"https with a path", "https://play.google.com/store/apps/details?id=com.example.tarneeb"},
        {"plain http", "http://example.com"},
        {"host only, trailing slash", "https://example.com/"},
        {"scheme in capitals", "HTTPS://example.com/"},
        {"scheme in mixed case", "hTtP://example.com"},
        {"port", "https://example.com:8443/rate"},
        {"lowest port", "http://example.com:1/"},
        {"highest port", "http://example.com:65535/"},
        {"query without a path", "https://example.com?ref=menu"},
        {"fragment without a path", "https://example.com#top"},
        {"percent escapes and symbols",
         "https://example.com/a%20b/c-d_e.f~g?x=1&y=2;z=(3)*+,!$#frag:/@"},
        {"digits and dashes in the host", "https://apps-1.example2.com/"},
        {"address as digits", "http://192.168.0.1/"},
        {"bracketed IPv6", "http://[2001:db8::1]/"},
        {"bracketed IPv6 with a port", "http://[::1]:8080/x"},
        {"at sign in the path is not user-info", "https://example.com/@tarneeb"},
        {"longest allowed", "https://example.com/" + std::string(2048 - 20, 'a')},
    };
    for (const LinkCase& c : accepted) {
        EXPECT_TRUE(WebLink::IsOpenable(c.url)) << c.why << ": " << c.url;
    }
}

TEST(WebLinkTest, EverythingElseIsRefused) {
    const std::vector<LinkCase> refused = {
        {"empty", ""},
        {"script", "javascript:alert(1)"},
        {"script made to look like a web link", "javascript://example.com/%0Aalert(1)"},
        {"file", "file:///etc/passwd"},
        {"data", "data:text/html,<b>x</b>"},
        {"mail", "mailto:someone@example.com"},
        {"other scheme", "ftp://example.com/"},
        {"scheme without slashes", "https:example.com"},
        {"one slash", "https:/example.com"},
        {"relative path", "/store/tarneeb"},
        {"no scheme", "example.com"},
        {"protocol-relative", "//example.com"},
        {"scheme only", "https://"},
        {"empty host with a path", "https:///path"},
        {"empty host with a port", "https://:80/"},
        {"dots only as host", "https://../"},
        {"underscore in the host", "https://bad_host.com/"},
        {"user-info", "https://user@example.com/"},
        {"user and password", "https://user:pass@example.com/"},
        {"host spoofed with user-info", "https://play.google.com@evil.example/"},
        {"leading space", " https://example.com/"},
        {"trailing space", "https://example.com/ "},
        {"space in the path", "https://example.com/a b"},
        {"space in the host", "https://exa mple.com/"},
        {"tab", "https://example.com/\t"},
        {"line break", "https://example.com/\nX"},
        {"embedded NUL", std::string("https://example.com/\0evil", 25)},
        {"DEL", "https://example.com/\x7F"},
        {"double quote", "https://example.com/\"onmouseover"},
        {"single quote", "https://example.com/'x"},
        {"backslash", "https://example.com\\@evil.example/"},
        {"angle brackets", "https://example.com/<script>"},
        {"non-ASCII in the host", "https://\xD8\xB7\xD8\xB1\xD9\x86\xD9\x8A\xD8\xA8.com/"},
        {"non-ASCII in the path", "https://example.com/\xD8\xB7"},
        {"empty port", "https://example.com:/"},
        {"port zero", "https://example.com:0/"},
        {"port too large", "https://example.com:65536/"},
        {"port far too large", "https://example.com:99999999999/"},
        {"port not a number", "https://example.com:http/"},
        {"two ports", "https://example.com:80:81/"},
        {"unclosed IPv6 bracket", "http://[::1/"},
        {"IPv6 bracket with letters", "http://[example.com]/"},
        {"text after the IPv6 bracket", "http://[::1]x/"},
        {"empty IPv6 bracket", "http://[]/"},
        {"IPv6 bracket without colons", "http://[beef]/"},
        {"one character too long", "https://example.com/" + std::string(2048 - 19, 'a')},
    };
    for (const LinkCase& c : refused) {
        EXPECT_FALSE(WebLink::IsOpenable(c.url)) << c.why << ": " << c.url;
    }
}

}  // namespace
