// The component reference level builders read must match what the game accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Registry.h"
#include "platform/content/ComponentReference.h"
#include "platform/content/ComponentRegistry.h"

TEST(Docs, ComponentReferenceIsUpToDate) {
  platform::ComponentRegistry registry;
  app::registerAllComponents(registry);
  std::ifstream in(std::string(LEAPWAY_SOURCE_DIR) + "/docs/components.md");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), platform::componentReferenceMarkdown(registry))
      << "regenerate it: build/leapway --describe-components > docs/components.md";
}
