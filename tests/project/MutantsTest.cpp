#include <gtest/gtest.h>

#include <QDir>
#include <QtEndian>
#include <cstdio>
#include <functional>

#include "ProjectFixture.h"
#include "business/project/uMyVideoTemplate.h"
#include "business/project/uProjectCli.h"

// Damaged copies of the demonstration programme, each made by a small
// recipe from the bytes the writer produces for it: end markers where they
// do not belong, counts one off, bytes after the end, lengths no file holds.
// The files under tests/fixtures/mutants are what the recipes make; after a
// deliberate format change run
//   CADMYRA_REGENERATE_FIXTURES=1 test_project --gtest_filter='Mutants.*'
// to write them again. Whatever a mutant holds, the user is told: none may
// load as if it were whole.

namespace {

// The programme as the build makes it, with its pictures in a fixed folder
// so that the bytes are the same on every machine.
QByteArray templateBytes() {
  TProjectFixture p(TKinds::Real);
  TMyVideoTemplate::Build(*p.Pages, QStringLiteral("/home/demo/项目/我的视频"),
                          QSize(p.Settings->DesignPanelWidth, p.Settings->DesignPanelHeight));
  p.Projects->SetSaveProject(QStringLiteral("/home/demo/项目/我的视频/我的视频.cyp"));
  return p.Projects->SaveProject.WriteProjectData();
}

// Where a stored name (its length byte and text) begins; the Nth one.
qsizetype nameAt(const QByteArray& Data, const QByteArray& Name, int Nth = 0) {
  const QByteArray key = char(Name.size()) + Name;
  qsizetype at = -1;
  for (int i = 0; i <= Nth; ++i) {
    at = Data.indexOf(key, at + 1);
    if (at < 0) throw std::runtime_error("no " + Name.toStdString() + " in the template");
  }
  return at;
}

// Where the value after the Nth stored name begins.
qsizetype valueAt(const QByteArray& Data, const QByteArray& Name, int Nth = 0) {
  return nameAt(Data, Name, Nth) + 1 + Name.size();
}

QByteArray inserted(QByteArray Data, qsizetype At, const QByteArray& Bytes) {
  return Data.insert(At, Bytes);
}

// The 4-byte length after a string's tag, changed.
QByteArray withLength(QByteArray Data, qsizetype TagAt, std::int32_t Length) {
  qToLittleEndian(Length, Data.data() + TagAt + 1);
  return Data;
}

std::int32_t lengthAt(const QByteArray& Data, qsizetype TagAt) {
  return qFromLittleEndian<std::int32_t>(Data.constData() + TagAt + 1);
}

QByteArray withByte(QByteArray Data, qsizetype At, char Value) {
  Data[At] = Value;
  return Data;
}

// The start of the Nth page item: its tag 1 before the name "PageName".
qsizetype pageAt(const QByteArray& Data, int Nth) {
  return nameAt(Data, "PageName", Nth) - 1;
}

struct TMutant {
  const char* file;
  std::function<QByteArray(const QByteArray&)> make;
};

const QByteArray csEnd(1, '\0');

const TMutant csMutants[] = {
    // End markers placed early: the rest of the file must not be dropped
    // without a word.
    {"early-end-before-pages.cyp",
     [](const QByteArray& d) {
       return inserted(d, nameAt(d, "ScenePageManager.ScenePageList"), QByteArray(2, '\0'));
     }},
    {"early-end-after-first-page.cyp",
     [](const QByteArray& d) { return inserted(d, pageAt(d, 1), QByteArray(3, '\0')); }},
    {"early-end-after-second-page.cyp",
     [](const QByteArray& d) { return inserted(d, pageAt(d, 2), QByteArray(3, '\0')); }},
    {"early-end-in-page.cyp",
     [](const QByteArray& d) {
       return inserted(d, nameAt(d, "PageMedia.PageMedia_Cursor.IsCursorModel"), csEnd);
     }},
    {"early-end-in-media-list.cyp",
     [](const QByteArray& d) { return inserted(d, valueAt(d, "DesignedObjectList") + 1, csEnd); }},
    {"early-end-in-media.cyp",
     [](const QByteArray& d) { return inserted(d, nameAt(d, "MediaTag", 1), csEnd); }},
    {"early-end-in-view.cyp",
     [](const QByteArray& d) { return inserted(d, nameAt(d, "ZIndex", 1), csEnd); }},
    {"early-end-in-header.cyp",
     [](const QByteArray& d) {
       return inserted(d, nameAt(d, "ProjectInformation.VideoWidth"), QByteArray(2, '\0'));
     }},
    // Counts one off.
    {"main-music-past-last-page.cyp",
     [](const QByteArray& d) {
       return withByte(d, valueAt(d, "ScenePageManager.ScenePageManagerData") + 1, 3);
     }},
    {"main-music-before-first-page.cyp",
     [](const QByteArray& d) {
       return withByte(d, valueAt(d, "ScenePageManager.ScenePageManagerData") + 1, char(-2));
     }},
    {"view-media-past-media-list.cyp",
     [](const QByteArray& d) {
       // The first page holds three media; its view places the third (index
       // 2) and is made to place a fourth.
       const qsizetype at = d.indexOf(QByteArray("\x0dSerializeData\x02\x02", 16),
                                      nameAt(d, "PageView.PageViewList"));
       return withByte(d, at + 15, 3);
     }},
    {"page-name-count-plus-one.cyp",
     [](const QByteArray& d) {
       const qsizetype tag = valueAt(d, "PageName");
       return withLength(d, tag, lengthAt(d, tag) + 1);
     }},
    {"page-name-count-minus-one.cyp",
     [](const QByteArray& d) {
       const qsizetype tag = valueAt(d, "PageName");
       return withLength(d, tag, lengthAt(d, tag) - 1);
     }},
    {"picture-path-length-plus-one.cyp",
     [](const QByteArray& d) {
       const qsizetype tag = valueAt(d, "PICPath");
       return withLength(d, tag, lengthAt(d, tag) + 1);
     }},
    {"picture-path-length-minus-one.cyp",
     [](const QByteArray& d) {
       const qsizetype tag = valueAt(d, "PICPath");
       return withLength(d, tag, lengthAt(d, tag) - 1);
     }},
    {"version-length-plus-one.cyp",
     [](const QByteArray& d) {
       const qsizetype tag = valueAt(d, "ProjectInformation.Ver");
       return withByte(d, tag + 1, char(d[tag + 1] + 1));
     }},
    {"version-length-minus-one.cyp",
     [](const QByteArray& d) {
       const qsizetype tag = valueAt(d, "ProjectInformation.Ver");
       return withByte(d, tag + 1, char(d[tag + 1] - 1));
     }},
    {"name-length-plus-one.cyp",
     [](const QByteArray& d) { return withByte(d, nameAt(d, "PageName", 1), 9); }},
    {"name-length-minus-one.cyp",
     [](const QByteArray& d) { return withByte(d, nameAt(d, "PageName", 1), 7); }},
    // Bytes after the end of the programme.
    {"trailing-zero.cyp", [](const QByteArray& d) { return d + csEnd; }},
    {"trailing-end-markers.cyp", [](const QByteArray& d) { return d + QByteArray(4, '\0'); }},
    {"trailing-text.cyp", [](const QByteArray& d) { return d + "garbage"; }},
    {"trailing-second-programme.cyp", [](const QByteArray& d) { return d + d; }},
    // Lengths no project holds.
    {"huge-utf8-length.cyp",
     [](const QByteArray& d) { return withLength(d, valueAt(d, "PICPath"), 0x7FFFFFFF); }},
    {"huge-utf8-200-mb.cyp",
     [](const QByteArray& d) { return withLength(d, valueAt(d, "PICPath"), 200 << 20); }},
    {"huge-wide-count.cyp",
     [](const QByteArray& d) { return withLength(d, valueAt(d, "PageName"), 0x40000000); }},
    {"negative-length.cyp",
     [](const QByteArray& d) { return withLength(d, valueAt(d, "PICPath"), -1); }},
    {"huge-long-string.cyp",
     [](const QByteArray& d) {
       // The version "1.3" as a long string that claims 200 MB.
       QByteArray out = d;
       const qsizetype tag = valueAt(d, "ProjectInformation.Ver");
       QByteArray longString(5, '\0');
       longString[0] = 12;
       qToLittleEndian<std::int32_t>(200 << 20, longString.data() + 1);
       return out.replace(tag, 2, longString);
     }},
};

QString mutantsDir() {
  return QStringLiteral(CADMYRA_FIXTURES_DIR) + QStringLiteral("/mutants");
}

TEST(Mutants, CommittedMutantsAreWhatTheirRecipesMake) {
  const QByteArray base = templateBytes();
  // The template itself is whole: the recipes start from a good file.
  {
    TProjectFixture reader(TKinds::Real);
    const QString file = reader.File("template.cyp");
    ASSERT_TRUE(WriteBytes(file, base));
    ASSERT_TRUE(reader.Load(file).IsComplete());
    ASSERT_EQ(reader.Pages->ScenePageList().Count(), 3);
  }
  const bool regenerate = qEnvironmentVariableIsSet("CADMYRA_REGENERATE_FIXTURES");
  if (regenerate) QDir().mkpath(mutantsDir());
  QStringList names;
  for (const TMutant& m : csMutants) {
    const QByteArray made = m.make(base);
    ASSERT_NE(made, base) << m.file;
    const QString file = mutantsDir() + '/' + m.file;
    if (regenerate) {
      ASSERT_TRUE(WriteBytes(file, made)) << m.file;
    }
    EXPECT_EQ(ReadBytes(file).toHex(), made.toHex())
        << m.file << " differs from its recipe; regenerate the fixtures";
    names << m.file;
  }
  // No file without its recipe.
  names.sort();
  EXPECT_EQ(QDir(mutantsDir()).entryList(QDir::Files, QDir::Name), names);
}

TEST(Mutants, EveryMutantIsRefusedOrLoadedWithAWarning) {
  for (const TMutant& m : csMutants) {
    SCOPED_TRACE(m.file);
    const QString file = mutantsDir() + '/' + m.file;
    TProjectFixture reader(TKinds::Real);
    const TLoadResult r = reader.Load(file);
    EXPECT_FALSE(r.IsComplete());
    EXPECT_TRUE(r.Damaged) << r.DamageReason.toStdString();
    // Told in the window, and never the target a save would overwrite.
    EXPECT_EQ(reader.Dialogs.Hints.size(), 1);
    EXPECT_TRUE(reader.Projects->ProjectFileName().isEmpty());
    EXPECT_GE(reader.Pages->ScenePageList().Count(), 1);
    // The command line says so in one line and fails.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(TProjectCli::Info(file, out, err), 1);
    EXPECT_EQ(std::ftell(out), 0);
    std::fclose(out);
    std::fclose(err);
  }
}

}  // namespace
