#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The one-way layers of the source tree and the check that keeps them:
//   platform -> common -> entity -> business -> views -> app
// A file may include only from its own layer and the layers below it, and
// only the views and the program may include a Qt Widgets header. Inside
// the model, designed objects come before the media kinds, and those before
// the pages. The command-line tools (app/cli, app/template) sit on the
// business layer without the views.
class TLayerRules {
 public:
  struct TLayer {
    std::string Name;
    // Folders under the source root that belong to the layer ("views",
    // "app/cli"); the longest matching prefix decides a file's layer.
    std::vector<std::string> Folders;
    // The layers this one may include from, itself included.
    std::set<std::string> MayInclude;
    bool MayUseWidgets = false;
  };

  struct TViolation {
    std::string File;  // relative to the source root
    int Line = 0;
    std::string Include;
    std::string Message;
  };

  // The program's own layers.
  static TLayerRules Program();

  explicit TLayerRules(std::vector<TLayer> aLayers) : FLayers(std::move(aLayers)) {}

  // The header names of Qt Widgets ("QWidget", "QMenu" ...), read from the
  // QtWidgets include folder.
  void SetWidgetHeaders(std::set<std::string> aHeaders) { FWidgetHeaders = std::move(aHeaders); }
  static std::set<std::string> ReadWidgetHeaders(const std::filesystem::path& QtWidgetsDir);

  // The layer of a path relative to the source root; nullptr for a path
  // outside every layer.
  const TLayer* LayerOf(const std::string& RelativePath) const;

  // Checks one file's text; File is its path relative to SourceRoot.
  std::vector<TViolation> CheckFile(const std::filesystem::path& SourceRoot,
                                    const std::string& File, const std::string& Text) const;
  // Checks every .h and .cpp under SourceRoot.
  std::vector<TViolation> CheckTree(const std::filesystem::path& SourceRoot) const;

 private:
  bool IsWidgetHeader(const std::string& Include) const;

  std::vector<TLayer> FLayers;
  std::set<std::string> FWidgetHeaders;
};
