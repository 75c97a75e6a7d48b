#include <gtest/gtest.h>

#include "grid/LinkTarget.h"

using qor::grid::linkTarget;

TEST(LinkTarget, WebAddressesMailAddressesAndFilesOpenAsTheirKind) {
  struct Case {
    const char* value;
    QUrl target;
  };
  const Case cases[] = {
      {"http://example.com/说明?a=1", QUrl("http://example.com/说明?a=1")},
      {"https://example.com", QUrl("https://example.com")},
      {" 张三@example.com ", QUrl("mailto:张三@example.com")},
      {"说明 1.doc", QUrl::fromLocalFile("/opt/qordesk/说明 1.doc")},
      {"文档/说明.doc", QUrl::fromLocalFile("/opt/qordesk/文档/说明.doc")},
      {"/srv/文档/说明.doc", QUrl::fromLocalFile("/srv/文档/说明.doc")},
      {"  ", QUrl()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(linkTarget(QString::fromUtf8(c.value), "/opt/qordesk"), c.target);
  }
}
