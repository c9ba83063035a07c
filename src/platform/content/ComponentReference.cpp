/*
 * Builds one Markdown text from the registry, with a section for each type that can be created:
 * its description, a table of settable fields and its operations. Sections are sorted by name, so
 * the order of registration does not change the text.
 */
#include "platform/content/ComponentReference.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/content/ComponentRegistry.h"

namespace platform {

namespace {
// A bare pipe would end the table cell and a line break would end the row, so "a|b" becomes "a\|b"
// and a line break becomes a space.
std::string cell(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += "\\|";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  return out;
}
}  // namespace

std::string componentReferenceMarkdown(const ComponentRegistry& registry) {
  auto types = registry.all();
  std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
  std::string out =
      "# Component reference\n\n"
      "Every component type a scene or template file can name, with the fields a file can set. A field a file\n"
      "leaves out keeps the default shown. See docs/scene-format.md for how to write the values.\n"
      "This file is written by `leapway --describe-components`; a test keeps it up to date.\n";
  for (const ComponentType* t : types) {
    if (!t->create) continue;
    out += fmt::format("\n## {}\n\n", t->name);
    if (!t->doc.empty()) out += t->doc + "\n\n";
    // Looked up beforehand, so that a type whose fields are all unsettable gets a plain sentence
    // instead of a table without rows.
    bool any = false;
    for (const auto& f : t->fields) any = any || f.settable;
    if (!any) {
      out += "No fields.\n";
    } else {
      out += "| Field | Takes | Default | Meaning |\n|---|---|---|---|\n";
      for (const auto& f : t->fields) {
        if (!f.settable) continue;
        // Defaults are read from the type's prototype and written as JSON, so they need no
        // separate list.
        const std::string def = f.required ? "(required)" : fmt::format("`{}`", cell(f.write(*t->prototype).dump()));
        out += fmt::format("| `{}` | {} | {} | {} |\n", f.name, cell(f.expectedWithNames ? f.expectedWithNames(registry) : f.expected), def, cell(f.doc));
      }
    }
    if (!t->actions.empty()) {
      out += "\nOperations that buttons, sliders and events can call:";
      for (const auto& a : t->actions)
        out += a.argument.empty() ? fmt::format(" `{}`", a.name) : fmt::format(" `{}` (argument: {})", a.name, a.argument);
      out += ".\n";
    }
  }
  return out;
}

}  // namespace platform
