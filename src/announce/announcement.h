#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop.h"
#include "platform/http.h"
#include "text/text.h"

namespace tolvane {

// What the announcement sets on PromoLink.
struct PromoLinkText {
  Text caption;  // plain text, never rich text
  Text target;   // an http:// or https:// address, or empty
};

// Addresses on the announcement host, as path and query.
inline constexpr std::string_view kStartNotificationPath = "/rjggy/?jl=vexorn";
inline constexpr std::string_view kAnnouncementPath = "/rjggy/vexorn.txt";
inline constexpr std::string_view kUpdatePagePath = "/rar/vexorn.php";

// The announcement host the program was built with ("name[:port]"), or ""
// when none was configured.
[[nodiscard]] Text ConfiguredAnnouncementHost();

// Asks the announcement server on host ("name[:port]") for its text and acts
// on it, in this order: the connection test; the start notification (reply
// ignored); the announcement text, whose "(" ")" field is the caption and
// "<" ">" field the target; a "[sorry]" status shows the caption in a box
// titled "SORRY" and ends the program; a "{v}" version with v - 1 > 1e-7
// asks whether to update and, on Yes, opens http://host/rar/vexorn.php.
// Returns nullopt, having done nothing, when host is empty or there is no
// connection: PromoLink then keeps its initial caption. A failed request
// reads as an empty text, so the caption and target come back empty.
// A target that is not a web address comes back empty (IsWebAddress).
std::optional<PromoLinkText> AnnouncementCheck(const Text& host, HttpClient& http,
                                               Desktop& desktop);

// True for an address that starts with "http://" or "https://" (scheme in
// any ASCII letter case) and has something after it: the only targets the
// link may open. A file: URL, a path or a program name is not one.
// IsWebAddress("HTTPS://example.com/") == true; IsWebAddress("file:///etc") == false
[[nodiscard]] bool IsWebAddress(std::string_view target);

}  // namespace tolvane
