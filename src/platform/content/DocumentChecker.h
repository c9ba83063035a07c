#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/LoadContext.h"
#include "platform/content/SceneDocument.h"

namespace platform {

class ContentLibrary;

// Checks every field value of a parsed file against its component's declaration: unknown fields,
// wrong kinds of values, references to nothing, missing templates and assets, required fields left
// out. Problems of the templates and assets the file uses are added too, so a file is refused
// when anything it needs is broken.
class DocumentChecker : public CheckContext {
 public:
  DocumentChecker(ContentLibrary& library, const SceneDocument& doc, std::vector<ContentProblem>& problems);
  void checkAll();

  void problem(const std::string& fieldPath, std::string expected, std::string found) override;
  const ObjectSpec* findObject(const std::string& reference, std::string& why) override;
  std::vector<const ComponentType*> componentsOf(const ObjectSpec& object) override;
  bool templateExists(const std::string& name, std::string& why) override;
  bool assetExists(AssetKind kind, const std::string& name, std::string& why) override;
  const ComponentRegistry& registry() const override;

 private:
  void checkObject(const ObjectSpec& object);
  void checkFields(const ComponentType& type, const nlohmann::json& fields, bool checkRequired);
  void addProblemsOf(const std::string& usedFile, const std::vector<ContentProblem>& problems);

  ContentLibrary& library_;
  const SceneDocument& doc_;
  std::vector<ContentProblem>& problems_;
  const ObjectSpec* object_ = nullptr;
  std::string component_;
  std::set<std::string> reported_;  // files whose problems are already added: a thousand copies say it once
};

}  // namespace platform
