/*
 * Refuses a recording path that cannot be written before any input is captured: file_ is declared
 * ahead of capture_, so checkedWritable() runs and may throw before the capture is made.
 */
#include "app/InputRecorder.h"

#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Engine.h"

namespace app {

namespace {
// Refused at once rather than after a whole session of play.
std::filesystem::path checkedWritable(std::filesystem::path file) {
  // A bare name such as "run.json" has no parent path, so the current folder is checked instead.
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(dir) || ::access(dir.c_str(), W_OK) != 0)
    throw platform::OutputFailure("--record " + file.string() + ": the folder " + dir.string() + " cannot be written to");
  if (std::string why = platform::whyNotWritable(file); !why.empty())
    throw platform::OutputFailure("--record " + file.string() + ": " + why);
  return file;
}
}  // namespace

InputRecorder::InputRecorder(platform::Engine& engine, std::filesystem::path file, platform::InputScript::Header header)
    : file_(checkedWritable(std::move(file))), header_(std::move(header)), capture_(engine) {}

void InputRecorder::save() { capture_.script(header_).save(file_); }

}  // namespace app
