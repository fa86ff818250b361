/*
 * Turns one short text fetched from the announcement host into a PromoLinkText, message boxes and
 * possibly an opened page. AnnouncementCheck drives it all through the HttpClient and Desktop it
 * is handed, and nothing is kept between calls. TextBetween cuts each field out of the whole reply
 * separately, so the fields may come in any order. IsWebAddress then decides whether the target
 * field survives.
 */
#include "announce/announcement.h"

#include <algorithm>
#include <array>

#include "announce/text_between.h"
#include "text/bytes.h"
#include "text/number.h"

namespace tolvane {

namespace {

// The running program's own version; an announced version above it by more
// than the tolerance is newer.
constexpr double kOwnVersion = 1;
constexpr double kVersionTolerance = 1e-7;

constexpr std::string_view kSorryStatus = "sorry";
constexpr std::string_view kSorryTitle = "SORRY";
// 检测到有新版本，是否更新？
constexpr std::string_view kNewVersionQuestion =
    "\xBC\xEC\xB2\xE2\xB5\xBD\xD3\xD0\xD0\xC2\xB0\xE6\xB1\xBE\xA3\xAC\xCA\xC7\xB7\xF1\xB8\xFC\xD0"
    "\xC2\xA3\xBF";
constexpr std::string_view kNewVersionTitle = "\xD1\xAF\xCE\xCA";  // 询问

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The std::equal below takes its length from prefix alone, so a shorter text would be read past
  // its end.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return fold(a) == fold(b);
  });
}

}  // namespace

Text ConfiguredAnnouncementHost() { return TOLVANE_ANNOUNCE_HOST; }

bool IsWebAddress(std::string_view target) {
  constexpr std::array<std::string_view, 2> kSchemes = {"http://", "https://"};
  return std::any_of(kSchemes.begin(), kSchemes.end(), [target](std::string_view scheme) {
    return target.size() > scheme.size() && StartsWithIgnoringCase(target, scheme);
  });
}

std::optional<PromoLinkText> AnnouncementCheck(const Text& host, HttpClient& http,
                                               Desktop& desktop) {
  if (host.empty() || !http.IsInternetConnected()) return std::nullopt;

  const Text server = "http://" + host;
  // The server counts starts from this request; its reply carries nothing.
  static_cast<void>(http.FetchUrl(server + Text(kStartNotificationPath)));
  const Text text = BytesToText(http.FetchUrl(server + Text(kAnnouncementPath)));

  PromoLinkText link{TextBetween(text, "(", ")"), TextBetween(text, "<", ">")};
  // The target comes from the network: never let it name a file or a program.
  if (!IsWebAddress(link.target)) link.target.clear();

  // The match is exact, letter case included, so "[Sorry]" does not count.
  if (TextBetween(text, "[", "]") == kSorryStatus) {
    desktop.ShowMessageBox(link.caption, kMessageInformation, Text(kSorryTitle));
    desktop.EndProgram();
  }

  const double version = TextToNumber(TextBetween(text, "{", "}"));
  // "{1.5}" gives 0.5 and asks; "{1}" gives 0 and "{0.9}" a negative difference, so neither does.
  if (version - kOwnVersion > kVersionTolerance) {
    const MessageAnswer answer = desktop.ShowMessageBox(
        Text(kNewVersionQuestion), kMessageQuestionYesNo, Text(kNewVersionTitle));
    // The page opened is built from host, not from the reply's target field.
    if (answer == kAnswerYes) desktop.OpenUrl(server + Text(kUpdatePagePath));
  }
  return link;
}

}  // namespace tolvane
