// Web addresses handed to a browser, and the address as a script's string literal.
#include <gtest/gtest.h>

#include "platform/HostPage.h"
#include "platform/Log.h"

using namespace platform;

TEST(HostPage, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
  for (const char* ok : {"https://leapway.example/", "http://leapway.example/page?a=1"}) EXPECT_TRUE(isOpenableWebAddress(ok)) << ok;
  // Refused are other schemes, an address without a host, one with a user name and password before
  // the host, a bare host without a scheme, and empty text.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x.example", "https://", "https://user:pw@x.example",
                          "leapway.example", ""})
    EXPECT_FALSE(isOpenableWebAddress(bad)) << bad;
  Log log;
  LoggingHostPage page(log);
  // A refusal is reported twice: as false to the caller and as an error in the log.
  EXPECT_FALSE(page.openWebPage("javascript:alert(1)"));
  EXPECT_EQ(log.lines().back().level, LogLevel::Error);
}

TEST(HostPage, AnAddressBecomesAStringLiteralThatCannotBreakOutOfTheScript) {
  // Angle brackets must come out as \x3C and \x3E, because an HTML parser ends an inline script at
  // </script> even inside a string literal.
  const std::pair<const char*, const char*> cases[] = {
      {"https://leapway.example/", R"("https://leapway.example/")"},
      {"a\"); alert(1); (\"", R"("a\"); alert(1); (\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"</script><script>x", R"("\x3C/script\x3E\x3Cscript\x3Ex")"},
      {"line\nbreak\u2028", R"("line\nbreak\u2028")"},
      {"it's `tick`", R"("it\x27s \x60tick\x60")"},
  };
  for (const auto& [text, literal] : cases) EXPECT_EQ(javaScriptStringLiteral(text), literal) << text;
}
