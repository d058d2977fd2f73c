/*
 * Checks the include-layer rules in three ways. A parameterised table writes one small file into a
 * throwaway tree, plus the file its include names where one is given. It then expects either no
 * violation or exactly one, at that file's second line. One test runs the rules on the program's
 * own source tree. The last runs the build's checker command twice on a tree, expecting exit 0 and
 * then exit 1 with the reason in its error output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "uLayerRules.h"

namespace fs = std::filesystem;

namespace {

// A source tree of its own in the temp folder, removed afterwards.
class TFixtureTree {
 public:
  TFixtureTree() {
    std::random_device random;
    // The random number keeps separate trees in the temp folder apart.
    Root = fs::temp_directory_path() / ("cadmyra-layers-" + std::to_string(random()));
    fs::create_directories(Root);
  }
  ~TFixtureTree() {
    // The error_code overload reports failure instead of throwing, which a destructor must not do.
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  void Write(const std::string& File, const std::string& Text) const {
    fs::create_directories((Root / File).parent_path());
    // The stream truncates, so writing the same file again replaces it; the command test relies on
    // this when it rewrites business/uShow.cpp.
    std::ofstream(Root / File) << Text;
  }
  fs::path Root;
};

TLayerRules Rules() {
  TLayerRules rules = TLayerRules::Program();
  // Adds the Qt Widgets header names, read from the directory given at build time, to the
  // program's own rules.
  rules.SetWidgetHeaders(TLayerRules::ReadWidgetHeaders(CADMYRA_QTWIDGETS_DIR));
  return rules;
}

struct TIncludeCase {
  const char* Name;
  const char* File;
  const char* Include;  // the whole include line
  // The file the include names, made in the tree ("" for none).
  const char* Target;
  bool Allowed;
};

class LayerRules : public testing::TestWithParam<TIncludeCase> {};

TEST_P(LayerRules, AnIncludeIsAllowedOnlyDownTheChain) {
  const TIncludeCase& c = GetParam();
  TFixtureTree tree;
  // An empty target, used by the angle-bracket cases, writes no file.
  if (*c.Target) tree.Write(c.Target, "#pragma once\n");
  tree.Write(c.File, std::string("// a unit\n") + c.Include + "\nint x;\n");
  const auto violations = Rules().CheckTree(tree.Root);
  if (c.Allowed) {
    // The streamed message is evaluated only when the expectation fails, so front() runs only when
    // there is a violation to show.
    EXPECT_TRUE(violations.empty()) << violations.front().Message;
  } else {
    // Exactly one violation: the bad include is reported once, and nothing else in the tiny tree
    // is reported.
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].File, c.File);
    EXPECT_EQ(violations[0].Line, 2);
  }
}

// Each case's Name becomes the test's suffix, so the names must be unique identifiers. Some cases
// pin the parsing. A quoted include is resolved beside the file first, so uA.h in common/params
// counts as common/params/uA.h. The path ../../views/uV.h from common/params resolves to
// views/uV.h and is caught. Spaces between # and include are still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerRules,
    testing::Values(
        // Upwards, one layer or several.
        TIncludeCase{"CommonIncludesViews", "common/uA.cpp", "#include \"views/uV.h\"",
                     "views/uV.h", false},
        TIncludeCase{"PlatformIncludesCommon", "platform/av/uA.cpp", "#include \"common/uC.h\"",
                     "common/uC.h", false},
        TIncludeCase{"EntityIncludesBusiness", "entity/designed/uA.h", "#include \"business/uB.h\"",
                     "business/uB.h", false},
        TIncludeCase{"BusinessIncludesForms", "business/show/uA.cpp", "#include \"forms/uF.h\"",
                     "forms/uF.h", false},
        TIncludeCase{"BusinessIncludesLayoutBinding", "business/uA.cpp",
                     "#include \"layoutbinding/uL.h\"", "layoutbinding/uL.h", false},
        // The command-line tools stand on the business layer, not the views.
        TIncludeCase{"CliIncludesViews", "app/cli/main.cpp", "#include \"views/uV.h\"",
                     "views/uV.h", false},
        TIncludeCase{"CliIncludesBusiness", "app/cli/main.cpp", "#include \"business/uB.h\"",
                     "business/uB.h", true},
        TIncludeCase{"ProgramIncludesViews", "app/main.cpp", "#include \"views/uV.h\"",
                     "views/uV.h", true},
        // Downwards and sideways are fine.
        TIncludeCase{"ViewsIncludeBusiness", "views/uA.cpp", "#include \"business/uB.h\"",
                     "business/uB.h", true},
        TIncludeCase{"FormsIncludeViews", "forms/uAfrm.cpp", "#include \"views/uV.h\"",
                     "views/uV.h", true},
        TIncludeCase{"EntityIncludesPlatform", "entity/uA.cpp", "#include \"platform/uP.h\"",
                     "platform/uP.h", true},
        // Inside the model: designed objects, then media kinds, then pages.
        TIncludeCase{"DesignedIncludesProgramme", "entity/designed/uA.cpp",
                     "#include \"entity/programme/uScenePage.h\"", "entity/programme/uScenePage.h",
                     false},
        TIncludeCase{"DesignedIncludesMedia", "entity/designed/uA.cpp",
                     "#include \"entity/media/pic/uP.h\"", "entity/media/pic/uP.h", false},
        TIncludeCase{"MediaIncludesProgramme", "entity/media/pic/uA.cpp",
                     "#include \"entity/programme/uScenePage.h\"", "entity/programme/uScenePage.h",
                     false},
        TIncludeCase{"ProgrammeIncludesMedia", "entity/programme/uA.cpp",
                     "#include \"entity/media/pic/uP.h\"", "entity/media/pic/uP.h", true},
        TIncludeCase{"ModuleIncludesProgramme", "entity/mediamodule/uA.cpp",
                     "#include \"entity/programme/uScenePage.h\"", "entity/programme/uScenePage.h",
                     true},
        TIncludeCase{"BusinessIncludesDesigned", "business/show/uA.cpp",
                     "#include \"entity/designed/uD.h\"", "entity/designed/uD.h", true},
        // A quoted include is found beside the file first.
        TIncludeCase{"BesideTheFile", "common/params/uA.cpp", "#include \"uA.h\"",
                     "common/params/uA.h", true},
        TIncludeCase{"RelativeUpwards", "common/params/uA.cpp", "#include \"../../views/uV.h\"",
                     "views/uV.h", false},
        // Qt Widgets only in the views and the program.
        TIncludeCase{"EntityUsesQWidget", "entity/uA.h", "#include <QWidget>", "", false},
        TIncludeCase{"BusinessUsesQMenu", "business/uA.cpp", "#  include <QMenu>", "", false},
        TIncludeCase{"CommonUsesQtWidgetsPath", "common/uA.cpp", "#include <QtWidgets/QWidget>", "",
                     false},
        TIncludeCase{"PlatformUsesQtWidgetsModule", "platform/uA.cpp", "#include <QtWidgets>", "",
                     false},
        TIncludeCase{"CliUsesQApplication", "app/cli/main.cpp", "#include <QApplication>", "",
                     false},
        TIncludeCase{"EntityUsesQtGui", "entity/uA.cpp", "#include <QImage>", "", true},
        TIncludeCase{"ViewsUseQWidget", "views/uA.cpp", "#include <QWidget>", "", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LayerRules, TheProgramsTreeKeepsItsLayers) {
  // Runs on the program's real sources; each violation becomes its own failure with its file,
  // line, include and reason.
  const auto violations = Rules().CheckTree(CADMYRA_SOURCE_DIR);
  for (const auto& v : violations)
    ADD_FAILURE() << v.File << ":" << v.Line << ": " << v.Include << ": " << v.Message;
}

// The command the build runs: a deliberately wrong include fails it with the
// file, the line and the reason.
TEST(LayerCheckCommand, FailsOnAWrongIncludeAndPassesWithoutIt) {
  TFixtureTree tree;
  // A file that includes its own layer's header, which must pass.
  tree.Write("business/uShow.cpp", "#include \"business/uShow.h\"\n");
  tree.Write("business/uShow.h", "#pragma once\n");
  tree.Write("views/uPanel.h", "#pragma once\n");
  const std::string log = (tree.Root / "log.txt").string();
  // Standard error goes to the log so the message can be read back.
  const std::string command = std::string(CADMYRA_LAYERCHECK) + " " + tree.Root.string() + " " +
                              CADMYRA_QTWIDGETS_DIR + " 2>" + log;
  EXPECT_EQ(std::system(command.c_str()), 0);

  tree.Write("business/uShow.cpp", "#include \"business/uShow.h\"\n#include \"views/uPanel.h\"\n");
  const int status = std::system(command.c_str());
  // Checks for a normal exit before reading its code, since WEXITSTATUS is meaningful only then.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("business/uShow.cpp:2: error: #include views/uPanel.h: the business "
                      "layer may not include from the views layer"),
            std::string::npos)
      << text;
}

}  // namespace
