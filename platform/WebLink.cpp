/*
 * Decides from the text alone whether a link is a plain absolute web address; nothing is looked up
 * or opened. IsOpenable cuts the link from left to right into scheme, authority (host and optional
 * port) and rest, and gives each piece to a small character test. The first piece that fails ends
 * the check with false. The tests compare ASCII ranges directly, so the process locale has no
 * influence on the answer.
 */
#include "WebLink.h"

#include <cstddef>

namespace {

constexpr std::size_t kMaxLength = 2048;

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[i]) != prefix[i])
            return false;
    }
    return true;
}

// A host name: letters, digits, '-' and '.', not empty, and not made of dots alone.
bool isHostName(std::string_view host) {
    if (host.empty())
        return false;
    bool hasLabelChar = false;
    for (const char c : host) {
        if (isAlpha(c) || isDigit(c) || c == '-') {
            hasLabelChar = true;
        } else if (c != '.') {
            return false;
        }
    }
    // False here means the host was made of dots alone, such as "..".
    return hasLabelChar;
}

// "[...]" holding hex digits and colons (at least two), with an optional dotted IPv4 tail.
bool isBracketedIpv6(std::string_view host) {
    // Four characters is the shortest form that can pass, "[::]".
    if (host.size() < 4 || host.front() != '[' || host.back() != ']')
        return false;
    const std::string_view inner = host.substr(1, host.size() - 2);
    int colons = 0;
    for (const char c : inner) {
        if (c == ':') {
            ++colons;
        } else if (!isHex(c) && c != '.') {
            return false;
        }
    }
    return colons >= 2;
}

// Digits only, 1 to 65535.
bool isPort(std::string_view port) {
    if (port.empty() || port.size() > 5)
        return false;
    // The length limit above keeps the value at 99999 or less, so it cannot overflow. Leading
    // zeros count towards the five digits: "00080" passes as 80, "000080" does not.
    long value = 0;
    for (const char c : port) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Path, query and fragment: printable ASCII minus the characters that break out of a link
// or are never legal in one.
bool isRestChar(char c) {
    // Where plain char is signed, bytes from 0x80 up are negative; as unsigned they land above
    // 0x7F and are refused.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F)
        return false;  // controls, space, DEL, anything not ASCII
    return c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '`';
}

}  // namespace

bool WebLink::IsOpenable(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength)
        return false;

    std::size_t at = 0;
    if (startsWithNoCase(url, "https://")) {
        at = 8;
    } else if (startsWithNoCase(url, "http://")) {
        at = 7;
    } else {
        return false;
    }

    // The authority runs to the first '/', '?' or '#'.
    std::size_t end = url.find_first_of("/?#", at);
    if (end == std::string_view::npos)
        end = url.size();
    const std::string_view authority = url.substr(at, end - at);
    if (authority.find('@') != std::string_view::npos)
        return false;  // user-info can disguise the host

    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return false;
            port = after.substr(1);
            // Kept apart from the port text so that "host:" with nothing after the colon is
            // refused, while "host" alone passes.
            hasPort = true;
        }
        if (!isBracketedIpv6(host))
            return false;
    } else {
        // The split is at the first colon. A further one ends up in the port and fails isPort, so
        // an IPv6 address passes only in brackets.
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            hasPort = true;
        }
        if (!isHostName(host))
            return false;
    }
    if (hasPort && !isPort(port))
        return false;

    // Starts at the delimiter itself; a link that ends with its authority has nothing left to test
    // here.
    for (std::size_t i = end; i < url.size(); ++i) {
        if (!isRestChar(url[i]))
            return false;
    }
    return true;
}
