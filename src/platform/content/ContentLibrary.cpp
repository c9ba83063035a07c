/*
 * Finds, reads, checks and caches content by name: scenes and templates become documents, sounds
 * and skeletons become assets. scene(), templ() and asset() go through loadDoc() or loadAsset(),
 * which remember failures as well as successes, and throw ContentFailure with the recorded
 * problems. Building a document can lead back into loadDoc() for the templates it names; the
 * entry's `loading` flag and the stack in loadingFiles_ end circles and overlong chains.
 * checkAll() walks the content folders through the same caches but gathers the problems instead of
 * throwing.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/animation/SkeletonData.h"
#include "platform/audio/ClipLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/DocumentChecker.h"
#include "platform/content/DocumentParser.h"
#include "platform/content/JsonText.h"
#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

const char* folderOf(SceneDocument::Kind kind) { return kind == SceneDocument::Kind::Scene ? "scenes" : "templates"; }
const char* nounOf(SceneDocument::Kind kind) { return kind == SceneDocument::Kind::Scene ? "scene" : "template"; }

ContentProblem fileProblem(const fs::path& file, std::string note) {
  ContentProblem p;
  p.file = file.string();
  p.note = std::move(note);
  return p;
}

}  // namespace

// With no slash allowed and no dot in front, a name joined to a folder and ".json" stays a file
// directly in that folder: "Level-1.5" passes, "../x" fails on its first character.
bool isSafeContentName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name.front() == '.' || name.front() == ' ') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ' ';
  });
}

// The loaders report a bad file by throwing; loadAsset() turns that into recorded problems.
ContentLibrary::ContentLibrary(fs::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(registry) {
  setAssetLoader(AssetKind::Sound, [](const fs::path& file, const std::string&) -> std::shared_ptr<const void> {
    return std::make_shared<const audio::AudioClip>(audio::loadClip(file));
  });
  setAssetLoader(AssetKind::Skeleton, [](const fs::path& file, const std::string& name) -> std::shared_ptr<const void> {
    auto skeleton = std::make_shared<animation::SkeletonData>(animation::SkeletonData::load(file));
    // Set while the data can still be changed, because it is handed out as const.
    skeleton->name = name;
    return skeleton;
  });
}

// Builds a path without checking the name, so callers test the name before they open a path made
// from it. For a scene set with setSceneText() the result is just the label shown in messages.
fs::path ContentLibrary::fileFor(const std::string& folder, const std::string& name) const {
  if (folder == "scenes")
    if (auto source = sceneSources_.find(name); source != sceneSources_.end()) return source->second.file;
  return root_ / folder / (name + ".json");
}

bool ContentLibrary::sceneExists(const std::string& name) const {
  // A registered scene skips the name rule, since its path does not come from its name; one given
  // as text needs no file at all.
  if (auto source = sceneSources_.find(name); source != sceneSources_.end())
    return source->second.text || fs::is_regular_file(source->second.file);
  return isSafeContentName(name) && fs::is_regular_file(fileFor("scenes", name));
}

// Looks past registered sources: a scene set with setSceneFile() or setSceneText() does not count
// here unless the folder has a file of that name too.
bool ContentLibrary::sceneExistsInFolder(const std::string& name) const {
  return isSafeContentName(name) && fs::is_regular_file(root_ / "scenes" / (name + ".json"));
}

void ContentLibrary::setSceneFile(const std::string& name, fs::path file) {
  sceneSources_[name] = {std::move(file), std::nullopt};
  // Without this, loadDoc() would go on returning the document, or the failure, remembered from
  // the former source. Documents already handed out live on through their shared pointers.
  scenes_.erase(name);
}

void ContentLibrary::setSceneText(const std::string& name, std::string text, std::string shownAs) {
  sceneSources_[name] = {std::move(shownAs), std::move(text)};
  scenes_.erase(name);
}

// The cached scene is dropped only if a source was really removed; otherwise it came from the
// folder and still holds.
void ContentLibrary::removeSceneSource(const std::string& name) {
  if (sceneSources_.erase(name) > 0) scenes_.erase(name);
}

bool parseJsonFile(const fs::path& file, nlohmann::json& out, std::vector<ContentProblem>& problems, const char* noun,
                   const std::string& name, const nlohmann::json::parser_callback_t& filter) {
  std::error_code ec;
  // symlink_status looks at a link itself, so a link with a lost target is not called missing here
  // but goes on to the read and its own error.
  if (!fs::exists(fs::symlink_status(file, ec))) {
    problems.push_back(fileProblem(file, fmt::format("there is no {} named {} (the file is missing)", noun, quotedText(name))));
    return false;
  }
  FileText read = readWholeFile(file);
  if (!read.error.empty()) {
    problems.push_back(fileProblem(file, fmt::format("the {} {} cannot be read: {}", noun, quotedText(name), read.error)));
    return false;
  }
  return parseJsonContent(read.text, file, out, problems, filter);
}

// True means the text parsed and no key was doubled. On broken JSON `out` is left untouched.
bool parseJsonContent(const std::string& text, const fs::path& file, nlohmann::json& out, std::vector<ContentProblem>& problems,
                      const nlohmann::json::parser_callback_t& filter) {
  ParsedJson parsed = parseJsonText(text, true, filter);
  if (!parsed.value) {
    problems.push_back(fileProblem(file, parsed.message("broken JSON")));
    return false;
  }
  // The library keeps the last of two values for one key; which one the author meant, only they know.
  for (const auto& [place, key] : parsed.duplicates) {
    ContentProblem p = fileProblem(file, "this key is given more than once in one object; only one can be kept");
    p.object = place;
    p.objectKind = place.empty() ? "" : "at";
    p.field = key;
    addProblem(problems, std::move(p));
  }
  out = std::move(*parsed.value);
  // With doubled keys `out` is filled but the answer is still false, so loadDoc() stops here and
  // the file counts as broken.
  return parsed.duplicates.empty();
}

// Returns the cache entry for a name, reading the file on the first request only. The entry has
// either a document or problems once loading is over; callers must test `doc`.
ContentLibrary::DocEntry& ContentLibrary::loadDoc(SceneDocument::Kind kind, const std::string& name) {
  auto& cache = kind == SceneDocument::Kind::Scene ? scenes_ : templates_;
  // A template is read inside the file that uses it, so a chain of files naming one another is cut
  // before it runs deep enough to exhaust the stack (and is not remembered as broken: a shorter chain
  // may use it). Copies in copies meet their own, lower limit in the parser.
  if (std::ssize(loadingFiles_) > kMaxFilesInFiles && !cache.contains(name)) {
    // Named where the chain passes the limit: that is the link a level builder can cut.
    tooDeep_ = {};
    tooDeep_.problems.push_back(fileProblem(
        loadingFiles_.back(), fmt::format("names the template \"{}\" ({}), which would make templates that name templates "
                                          "more than {} deep",
                                          name, fileFor(folderOf(kind), name).string(), kMaxFilesInFiles)));
    // This one entry is shared and rewritten at each refusal, and it is in neither cache.
    // lookupTemplateFor() recognises it by its address.
    return tooDeep_;
  }
  // The entry goes in before the file is read, so a template that is met again further down is
  // found with its `loading` flag set. The reference is held while nested templates add entries of
  // their own, so the cache must be a container whose elements stay put on insertion.
  auto [it, fresh] = cache.try_emplace(name);
  DocEntry& entry = it->second;
  if (!fresh) return entry;

  const fs::path file = fileFor(folderOf(kind), name);
  nlohmann::json json;
  if (!readDocJson(kind, name, file, json, entry.problems)) return entry;

  // Covers just buildDoc(), the step that can come back here for other templates. buildDoc()
  // catches standard exceptions, so the flag is cleared after a faulty file too.
  entry.loading = true;
  auto doc = buildDoc(kind, name, file, json, entry.problems);
  entry.loading = false;
  // A single problem is enough to withhold the document, so no half-read scene reaches the game.
  if (entry.problems.empty()) entry.doc = std::move(doc);
  return entry;
}

// Always hands back a document, even a faulty one; whether it may be used is told by `problems`,
// which the caller must look at.
std::shared_ptr<SceneDocument> ContentLibrary::buildDoc(SceneDocument::Kind kind, const std::string& name, const fs::path& file,
                                                        const nlohmann::json& json, std::vector<ContentProblem>& problems) {
  auto doc = std::make_shared<SceneDocument>();
  doc->kind = kind;
  doc->name = name;
  doc->file = file.string();
  // Pushed and popped around the parse, so that the size is the current nesting. The outermost
  // file is built with one entry here, and the nth template below it is requested with n entries,
  // so a limit of N lets the Nth through and refuses the next.
  loadingFiles_.push_back(file);
  std::set<std::string> reported;  // templates whose problems are in `problems` already
  DocumentParser parser(registry_, *doc, problems, [&](const std::string& templateName, std::string& why) {
    auto templ = lookupTemplateFor(templateName, why);
    const DocEntry* used = templ ? nullptr : findTemplateEntry(templateName);
    if (used && reported.insert(templateName).second) addProblems(problems, used->problems);
    return templ;
  });
  try {
    parser.parse(json);
    doc->buildIndex();
    DocumentChecker(*this, *doc, problems).checkAll();
  } catch (const std::exception& e) {  // a fault of the file that no check foresaw: still a message, never a crash
    addProblem(problems, fileProblem(file, fmt::format("the {} cannot be read: {}", nounOf(kind), e.what())));
  }
  loadingFiles_.pop_back();
  return doc;
}

// Builds a scene from JSON in memory without touching the cache: each call parses anew, and
// `shownAs` serves as both name and file in messages.
std::shared_ptr<const SceneDocument> ContentLibrary::sceneFromJson(const nlohmann::json& json, const std::string& shownAs) {
  std::vector<ContentProblem> problems;
  auto doc = buildDoc(SceneDocument::Kind::Scene, shownAs, shownAs, json, problems);
  if (!problems.empty()) throw ContentFailure(problems);
  return doc;
}

bool ContentLibrary::readDocJson(SceneDocument::Kind kind, const std::string& name, const fs::path& file, nlohmann::json& json,
                                 std::vector<ContentProblem>& problems) const {
  // Only scenes can have a registered source; for a template this is end(), which leads to the
  // name rule and the folder.
  const auto source = kind == SceneDocument::Kind::Scene ? sceneSources_.find(name) : sceneSources_.end();
  if (source != sceneSources_.end() && source->second.text) return parseJsonContent(*source->second.text, file, json, problems);
  // A scene with a registered file skips the name rule, as its path was given outright.
  if (source == sceneSources_.end() && !isSafeContentName(name)) {
    problems.push_back(fileProblem(file, fmt::format("{} is not a {} name: use letters, digits, spaces, '-', '_' and '.'", quotedText(name), nounOf(kind))));
    return false;
  }
  return parseJsonFile(file, json, problems, nounOf(kind), name);
}

bool ContentLibrary::templateBeingRead(const std::string& name) const {
  const DocEntry* entry = findTemplateEntry(name);
  return entry && entry->loading;
}

// Gives null when the template cannot be used. `why` is filled for a missing file, a circle or too
// deep a chain; for a template with faults of its own it is left as it was, and the faults are in
// the template's entry.
std::shared_ptr<const SceneDocument> ContentLibrary::lookupTemplateFor(const std::string& name, std::string& why) {
  const fs::path file = fileFor("templates", name);
  if (!isSafeContentName(name) || !fs::is_regular_file(file)) {
    why = fmt::format("which names no template (there is no {})", shownText(file.string(), 300));
    return nullptr;
  }
  // Must come before loadDoc(), which would return the unfinished entry with a null document and
  // no reason.
  if (templateBeingRead(name)) {
    why = "which is this template itself or one that contains it: a template cannot contain a copy of itself";
    return nullptr;
  }
  const DocEntry& entry = loadDoc(SceneDocument::Kind::Template, name);
  if (&entry == &tooDeep_) why = fmt::format("which would make templates that name templates more than {} deep", kMaxFilesInFiles);
  return entry.doc;
}

// Looks without loading: asking about a template that was never requested adds no entry.
const ContentLibrary::DocEntry* ContentLibrary::findTemplateEntry(const std::string& name) const {
  auto found = templates_.find(name);
  return found == templates_.end() ? nullptr : &found->second;
}

// The next request reads the file again. Forgetting a template does not drop cached scenes that
// were built with it; they have to be forgotten by name as well.
void ContentLibrary::forget(SceneDocument::Kind kind, const std::string& name) {
  (kind == SceneDocument::Kind::Scene ? scenes_ : templates_).erase(name);
}

std::shared_ptr<const SceneDocument> ContentLibrary::scene(const std::string& name) {
  DocEntry& entry = loadDoc(SceneDocument::Kind::Scene, name);
  // A broken scene throws the same problems at each call without being read again, until its entry
  // is dropped.
  if (!entry.doc) throw ContentFailure(entry.problems);
  return entry.doc;
}

std::shared_ptr<const SceneDocument> ContentLibrary::templ(const std::string& name) {
  DocEntry& entry = loadDoc(SceneDocument::Kind::Template, name);
  if (!entry.doc) throw ContentFailure(entry.problems);
  return entry.doc;
}

// Like loadDoc(), it remembers the first outcome, good or bad, under kind and name together, so a
// sound and a skeleton may share a name.
ContentLibrary::AssetEntry& ContentLibrary::loadAsset(AssetKind kind, const std::string& name) {
  auto [it, fresh] = assets_.try_emplace({kind, name});
  AssetEntry& entry = it->second;
  if (!fresh) return entry;
  const fs::path file = fileFor(assetFolder(kind), name);
  if (!isSafeContentName(name) || !fs::is_regular_file(file)) {
    entry.problems.push_back(fileProblem(file, fmt::format("there is no {} named {}", assetNoun(kind), quotedText(name))));
    return entry;
  }
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) return entry;  // nothing reads this kind in this build
  // ContentFailure is itself a std::exception, so it has to be caught first; in the other order
  // its list of separate problems would shrink to one text.
  try {
    entry.asset = loader->second(file, name);
  } catch (const ContentFailure& failure) {
    entry.problems = failure.problems();
  } catch (const std::exception& e) {  // a fault of the file that no check foresaw: still a message, never a crash
    entry.problems = {fileProblem(file, fmt::format("the {} cannot be read: {}", assetNoun(kind), e.what()))};
  }
  return entry;
}

// Throws if the file had problems, but returns null without throwing when no loader is set for the
// kind.
std::shared_ptr<const void> ContentLibrary::asset(AssetKind kind, const std::string& name) {
  AssetEntry& entry = loadAsset(kind, name);
  if (!entry.problems.empty()) throw ContentFailure(entry.problems);
  return entry.asset;
}

// A folder that is missing or cannot be opened gives an empty list, through the error code. Just
// the last extension is cut off: "Level-1.5.json" gives "Level-1.5". Names that break the name
// rule are listed too, and are reported when they are loaded.
std::vector<std::string> ContentLibrary::namesIn(const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  // Anything named *.json but a folder is taken, so that a pipe or a broken link is reported as such
  // rather than passed over in silence.
  for (const auto& e : fs::directory_iterator(root_ / folder, ec)) {
    std::error_code unreadable;
    if (e.path().extension() == ".json" && !e.is_directory(unreadable)) names.push_back(e.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps reports the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<ContentProblem> ContentLibrary::checkAll() {
  std::vector<ContentProblem> all;
  std::set<std::string> seen;
  auto add = [&](const std::vector<ContentProblem>& problems) {
    for (const auto& p : problems)
      if (seen.insert(p.message()).second) all.push_back(p);
  };
  if (!fs::is_directory(root_)) {
    add({fileProblem(root_, "there is no content folder here")});
    return all;
  }
  for (const auto& kind : {AssetKind::Sound, AssetKind::Skeleton})
    for (const auto& name : namesIn(assetFolder(kind))) add(loadAsset(kind, name).problems);
  // Templates go before scenes, so a template's faults are listed with the templates and not under
  // the first scene that uses it. Files already in the cache are not read again.
  for (const auto& name : namesIn("templates")) add(loadDoc(SceneDocument::Kind::Template, name).problems);
  for (const auto& name : namesIn("scenes")) add(loadDoc(SceneDocument::Kind::Scene, name).problems);
  return all;
}

}  // namespace platform
