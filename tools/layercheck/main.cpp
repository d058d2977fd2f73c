// cadmyra-layercheck SOURCE_ROOT QTWIDGETS_INCLUDE_DIR
// Prints every include that breaks the layering and exits 1 when there is
// one; the build runs it on src/ and stops on a wrong include.
#include <iostream>
#include <utility>

#include "uLayerRules.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cadmyra-layercheck SOURCE_ROOT QTWIDGETS_INCLUDE_DIR\n";
    return 2;
  }
  std::set<std::string> widgetHeaders = TLayerRules::ReadWidgetHeaders(argv[2]);
  if (widgetHeaders.empty()) {
    std::cerr << "cadmyra-layercheck: no Qt Widgets headers in " << argv[2] << "\n";
    return 2;
  }
  TLayerRules rules = TLayerRules::Program();
  rules.SetWidgetHeaders(std::move(widgetHeaders));
  const auto violations = rules.CheckTree(argv[1]);
  for (const auto& v : violations)
    std::cerr << argv[1] << "/" << v.File << ":" << v.Line << ": error: #include " << v.Include
              << ": " << v.Message << "\n";
  if (!violations.empty()) {
    std::cerr << "cadmyra-layercheck: " << violations.size() << " include(s) break the layering\n";
    return 1;
  }
  return 0;
}
