#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/SceneDocument.h"

namespace platform {

class ComponentRegistry;

// Turns the JSON of a scene or template file into object descriptions, noting every structural
// problem (unknown keys, wrong kinds of values, unknown component types, missing templates).
// Field values are checked afterwards by DocumentChecker.
class DocumentParser {
 public:
  // Returns the template named, or null after adding to `why` what is wrong with the name.
  using TemplateLookup = std::function<std::shared_ptr<const SceneDocument>(const std::string& name, std::string& why)>;

  DocumentParser(const ComponentRegistry& registry, SceneDocument& doc, std::vector<ContentProblem>& problems,
                 TemplateLookup lookupTemplate);
  void parse(const nlohmann::json& root);

 private:
  // What an object makes with everything under it (template copies included).
  struct Made {
    int depth = 0;    // levels of objects, 1 for an object without children
    int nesting = 0;  // template copies inside template copies
    std::size_t count = 0;
    void add(const Made& child);
  };
  Made parseObject(const nlohmann::json& j, ObjectSpec& out, const std::string& parentPath, int depth);
  void checkLimits(const Made& made);
  void parseTransform(const nlohmann::json& j, ObjectSpec& out);
  void parseComponents(const nlohmann::json& list, ObjectSpec& out);
  void parseOverrides(const nlohmann::json& j, ObjectSpec& out);
  bool parseVec3(const nlohmann::json& v, Vec3& out, bool allowNumberAsZ);
  void problem(const std::string& object, const std::string& component, const std::string& field,
               std::string expected, std::string found);

  const ComponentRegistry& registry_;
  SceneDocument& doc_;
  std::vector<ContentProblem>& problems_;
  TemplateLookup lookupTemplate_;
};

}  // namespace platform
