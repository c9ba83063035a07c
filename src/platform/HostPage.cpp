/*
 * Checks web addresses before they are opened and escapes text for use inside a script.
 * LoggingHostPage shows no page and only writes to the log, but it still applies
 * isOpenableWebAddress, so its callers get false for an address that fails the check.
 */
#include "platform/HostPage.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/http/WebAddress.h"

namespace platform {

void LoggingHostPage::evaluateScript(const std::string& script) {
  log_.info("No hosting web page to run a script in: " + script);
}

bool LoggingHostPage::openWebPage(const std::string& url) {
  if (!isOpenableWebAddress(url)) {
    log_.error("Refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  log_.info("Would open the web page " + url);
  return true;
}

// An address that makes parseWebAddress throw counts as not openable, and so does one that carries
// user info before its host.
bool isOpenableWebAddress(std::string_view url) {
  try {
    const WebAddress address = parseWebAddress(url);
    return (address.scheme == "http" || address.scheme == "https") && !address.host.empty() && !address.hasUserInfo;
  } catch (const std::exception&) {
    return false;
  }
}

std::string javaScriptStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '<': out += "\\x3C"; break;  // no "</script>" can close the element
      case '>': out += "\\x3E"; break;
      case '\'': out += "\\x27"; break;
      case '`': out += "\\x60"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          // Two digits even for small values, so that a following character is not read as part of
          // the escape: byte 1 and then "F" give \x01F, which JavaScript reads as two characters.
          out += fmt::format("\\x{:02X}", c);
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";  // line separators end a line in JS
          // With the loop's own ++i this passes all three bytes of the UTF-8 sequence.
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace platform
