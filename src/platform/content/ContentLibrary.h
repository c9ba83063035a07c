#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/LoadContext.h"
#include "platform/content/SceneDocument.h"

namespace platform {

class ComponentRegistry;

// The game's content folder: scenes (scenes/NAME.json), templates (templates/NAME.json) and named
// assets (sounds/, skeletons/). Files are loaded and checked once, on first use; a file with problems
// is refused with every problem found in it and in the files it uses.
class ContentLibrary {
 public:
  using AssetLoader = std::function<std::shared_ptr<const void>(const std::filesystem::path& file, const std::string& name)>;

  ContentLibrary(std::filesystem::path root, const ComponentRegistry& registry);

  const std::filesystem::path& root() const { return root_; }
  const ComponentRegistry& registry() const { return registry_; }

  // Throw ContentFailure when the file is missing or has problems.
  std::shared_ptr<const SceneDocument> scene(const std::string& name);
  std::shared_ptr<const SceneDocument> templ(const std::string& name);
  std::shared_ptr<const void> asset(AssetKind kind, const std::string& name);

  bool sceneExists(const std::string& name) const;
  // Whether the folder itself has a scene file of that name, whatever is set aside below.
  bool sceneExistsInFolder(const std::string& name) const;
  // A scene kept outside the folder, under a name of its own: a file anywhere (a saved level), or a text
  // held in memory (a level as an editor has it now), shown in messages as `shownAs`. It takes the place
  // of a scene file of that name; setting it again drops what was loaded from the last one.
  void setSceneFile(const std::string& name, std::filesystem::path file);
  void setSceneText(const std::string& name, std::string text, std::string shownAs);
  void removeSceneSource(const std::string& name);
  // A scene read and checked from JSON held in memory, named `shownAs` in messages, and not kept
  // (an editor's view of one piece of a level). Throws ContentFailure with its problems.
  std::shared_ptr<const SceneDocument> sceneFromJson(const nlohmann::json& json, const std::string& shownAs);
  // Whether the template is being read right now, so that a file read inside it that names it again
  // closes a loop.
  bool templateBeingRead(const std::string& name) const;
  // Drops what was loaded of one scene or template, so that the next use reads its file again (for
  // tools that rewrite a file, such as the fuzzing harness). Documents built from it stay valid.
  void forget(SceneDocument::Kind kind, const std::string& name);
  // A loader for one kind of asset; it throws ContentFailure for a broken file.
  void setAssetLoader(AssetKind kind, AssetLoader loader) { loaders_[kind] = std::move(loader); }

  // Loads every scene, template and asset of the folder and returns every problem found, each once.
  std::vector<ContentProblem> checkAll();
  // Names of the files of one folder ("scenes", "templates", "sounds", ...), sorted.
  std::vector<std::string> namesIn(const std::string& folder) const;

  // The file's path as messages show it.
  std::filesystem::path fileFor(const std::string& folder, const std::string& name) const;

 private:
  struct DocEntry {
    std::shared_ptr<const SceneDocument> doc;
    std::vector<ContentProblem> problems;  // its own and those of the files it uses
    bool loading = false;
  };
  struct AssetEntry {
    std::shared_ptr<const void> asset;
    std::vector<ContentProblem> problems;
  };

  // Where a scene set with setSceneFile or setSceneText comes from.
  struct SceneSource {
    std::filesystem::path file;  // the file, or the name messages give the text
    std::optional<std::string> text;
  };

  DocEntry& loadDoc(SceneDocument::Kind kind, const std::string& name);
  std::shared_ptr<SceneDocument> buildDoc(SceneDocument::Kind kind, const std::string& name, const std::filesystem::path& file,
                                          const nlohmann::json& json, std::vector<ContentProblem>& problems);
  bool readDocJson(SceneDocument::Kind kind, const std::string& name, const std::filesystem::path& file,
                   nlohmann::json& json, std::vector<ContentProblem>& problems) const;
  AssetEntry& loadAsset(AssetKind kind, const std::string& name);
  std::shared_ptr<const SceneDocument> lookupTemplateFor(const std::string& name, std::string& why);
  const DocEntry* findTemplateEntry(const std::string& name) const;

  std::filesystem::path root_;
  const ComponentRegistry& registry_;
  std::map<std::string, DocEntry> scenes_, templates_;
  std::map<std::string, SceneSource> sceneSources_;
  std::map<std::pair<AssetKind, std::string>, AssetEntry> assets_;
  std::map<AssetKind, AssetLoader> loaders_;
  std::vector<std::filesystem::path> loadingFiles_;  // files being loaded inside one another, outermost first
  DocEntry tooDeep_;       // what a file loaded too deep inside others gets
};

// A name a file can use for a scene, template or asset: letters, digits, '-', '_', '.' and spaces,
// not starting with '.'. Keeps names from reaching outside the content folder.
bool isSafeContentName(const std::string& name);

}  // namespace platform

namespace platform {
// Reads and parses a JSON content file, adding a problem when it is missing or broken, or when an object
// of it gives one key twice. A `filter` is handed to parseJsonText.
bool parseJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::vector<ContentProblem>& problems,
                   const char* noun, const std::string& name, const nlohmann::json::parser_callback_t& filter = nullptr);
// The same for a file's text already read; `file` names it in the problems.
bool parseJsonContent(const std::string& text, const std::filesystem::path& file, nlohmann::json& out,
                      std::vector<ContentProblem>& problems, const nlohmann::json::parser_callback_t& filter = nullptr);
}  // namespace platform
