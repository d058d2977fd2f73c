/*
 * Decides each source file's layer by its longest matching folder prefix and checks every include
 * line against what that layer may use. CheckTree collects the .h and .cpp files under the root in
 * sorted order and hands each file's text to CheckFile. CheckFile resolves each include to a layer
 * through LayerOf and reports a violation when the target layer is outside MayInclude, or when a
 * layer without MayUseWidgets has an angle-bracket Qt Widgets header. Until SetWidgetHeaders is
 * called, IsWidgetHeader recognises only the QtWidgets module name and its folder prefix.
 */
#include "uLayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

TLayerRules TLayerRules::Program() {
  // Inside the model the base classes of designed objects come first, then
  // the media kinds built on them, then the pages that hold the media, then
  // the rest of the layer (the media module, the layer's root).
  const std::set<std::string> designed{"platform", "common", "entity/designed"};
  // Each set copies the one below it and adds its own layer, so a layer may include every layer
  // beneath it. cli builds on business and so never gets views, while app takes views plus cli.
  std::set<std::string> media = designed;
  media.insert("entity/media");
  std::set<std::string> programme = media;
  programme.insert("entity/programme");
  std::set<std::string> entity = programme;
  entity.insert("entity");
  std::set<std::string> business = entity;
  business.insert("business");
  std::set<std::string> views = business;
  views.insert("views");
  std::set<std::string> cli = business;
  cli.insert("cli");
  std::set<std::string> app = views;
  app.insert("cli");
  app.insert("app");
  return TLayerRules({
      {"platform", {"platform"}, {"platform"}, false},
      {"common", {"common"}, {"platform", "common"}, false},
      {"entity/designed", {"entity/designed", "entity/property"}, designed, false},
      {"entity/media", {"entity/media"}, media, false},
      {"entity/programme", {"entity/programme"}, programme, false},
      {"entity", {"entity"}, entity, false},
      {"business", {"business"}, business, false},
      {"views", {"views", "forms", "layoutbinding"}, views, true},
      {"cli", {"app/cli", "app/template"}, cli, false},
      {"app", {"app"}, app, true},
  });
}

std::set<std::string> TLayerRules::ReadWidgetHeaders(const fs::path& QtWidgetsDir) {
  std::set<std::string> headers;
  // The error_code overload turns a missing or unreadable folder into an empty set instead of an
  // exception, and main refuses to run on an empty set.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(QtWidgetsDir, error))
    headers.insert(entry.path().filename().string());
  return headers;
}

const TLayerRules::TLayer* TLayerRules::LayerOf(const std::string& RelativePath) const {
  const TLayer* best = nullptr;
  std::size_t bestLength = 0;
  for (const TLayer& layer : FLayers) {
    for (const std::string& folder : layer.Folders) {
      // The trailing slash keeps "entity" from matching "entityx/a.h". For "app/cli/main.cpp" both
      // "app/" (4 characters) and "app/cli/" (8) match, and the longer one puts the file in the
      // cli layer.
      const std::string prefix = folder + "/";
      if (RelativePath.compare(0, prefix.size(), prefix) == 0 && prefix.size() > bestLength) {
        best = &layer;
        bestLength = prefix.size();
      }
    }
  }
  return best;
}

bool TLayerRules::IsWidgetHeader(const std::string& Include) const {
  if (Include == "QtWidgets" || Include.rfind("QtWidgets/", 0) == 0) return true;
  return FWidgetHeaders.count(Include) > 0;
}

std::vector<TLayerRules::TViolation> TLayerRules::CheckFile(const fs::path& SourceRoot,
                                                            const std::string& File,
                                                            const std::string& Text) const {
  std::vector<TViolation> found;
  const TLayer* layer = LayerOf(File);
  if (!layer) return found;
  // Group 1 is the opening delimiter and group 2 the header name; only the first include on a line
  // is seen.
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::istringstream lines(Text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::smatch match;
    if (!std::regex_search(line, match, includeLine)) continue;
    const bool quoted = match[1] == "\"";
    const std::string include = match[2];
    // Only angle-bracket includes are tested as widget headers, and a widget violation ends the
    // checks for that line.
    if (!quoted && !layer->MayUseWidgets && IsWidgetHeader(include)) {
      found.push_back(
          {File, number, include, "the " + layer->Name + " layer may not use Qt Widgets"});
      continue;
    }
    // A quoted include is found beside the file first, then from the root.
    std::string target = include;
    if (quoted) {
      const fs::path beside = (fs::path(File).parent_path() / include).lexically_normal();
      // A quoted include with no file beside it is taken as root-relative. An angle include is
      // always looked up as root-relative, so a library header such as <QString> falls outside
      // every layer and passes the next test.
      if (fs::exists(SourceRoot / beside)) target = beside.generic_string();
    }
    const TLayer* targetLayer = LayerOf(target);
    if (!targetLayer || layer->MayInclude.count(targetLayer->Name)) continue;
    found.push_back(
        {File, number, include,
         "the " + layer->Name + " layer may not include from the " + targetLayer->Name + " layer"});
  }
  return found;
}

std::vector<TLayerRules::TViolation> TLayerRules::CheckTree(const fs::path& SourceRoot) const {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(SourceRoot)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    files.push_back(fs::relative(entry.path(), SourceRoot).generic_string());
  }
  // Sorting the relative paths gives the same report order on every run, whatever order the
  // directory walk yields.
  std::sort(files.begin(), files.end());
  std::vector<TViolation> found;
  for (const std::string& file : files) {
    // Binary mode keeps the bytes as stored, and getline in CheckFile then splits on newlines
    // only.
    std::ifstream in(SourceRoot / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<TViolation> more = CheckFile(SourceRoot, file, text.str());
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}
