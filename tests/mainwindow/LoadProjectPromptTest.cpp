/*
 * Checks how the load-project prompt gathers and shows its warnings. Init drops prompts and a
 * camera miss left from before. Any number of camera misses after Init yield one no-camera line,
 * placed first. The collected prompts follow, passed to ShowPrompts as one window, and nothing at
 * all is shown when there is nothing to say.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "ModalDialogs.h"
#include "common/components/uLoadProjectPrompt.h"
#include "forms/uLoadProjectPromptfrm.h"

namespace {

// The expected camera line, decoded from the class's UTF-8 constant.
const QString kNoCamera = QString::fromUtf8(TLoadProjectPrompt::csNoCameraPrompt);

TEST(LoadProjectPrompt, CameraWarningOnceThenTheCollectedPrompts) {
  const struct {
    bool NoCamera;
    int CameraMedia;  // how many camera media found no camera
    QStringList Prompts;
    QStringList Shown;  // empty: no window
  } rows[] = {
      {false, 0, {}, {}},
      {true, 3, {}, {kNoCamera}},
      {true, 1, {"a", "b"}, {kNoCamera, "a", "b"}},
      {false, 0, {"a"}, {"a"}},
  };
  // Each row uses a fresh prompt, dirtied before Init to prove Init clears it.
  for (const auto& r : rows) {
    TLoadProjectPrompt prompt;
    prompt.PromptList << "left over from the last load";
    prompt.IfInstallCamera = false;
    prompt.Init();
    // One assignment per camera media, as a load would do; three of them still give one line.
    for (int i = 0; i < r.CameraMedia; ++i) prompt.IfInstallCamera = false;
    prompt.PromptList << r.Prompts;
    QList<QStringList> windows;
    prompt.ShowPrompts = [&](const QStringList& lines) { windows << lines; };
    prompt.Execute();
    if (r.Shown.isEmpty()) {
      EXPECT_TRUE(windows.isEmpty());
    } else {
      ASSERT_EQ(windows.size(), 1);
      EXPECT_EQ(windows.first(), r.Shown);
    }
  }
}

// Drives the real form, a 418 by 334 window whose list holds one item per line. The watcher reads
// the title and items, then presses the button to let Execute return.
TEST(LoadProjectPrompt, WindowListsOneLinePerWarning) {
  QStringList seen;
  QString title;
  TModalDialogWatcher watcher([&](QWidget* w) {
    title = w->windowTitle();
    auto* form = qobject_cast<TLoadProjectPromptForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size(), QSize(418, 334));
    for (int i = 0; i < form->lbPrompt()->count(); ++i) seen << form->lbPrompt()->item(i)->text();
    ClickButton(w, QStringLiteral("确定"));
  });
  TLoadProjectPrompt prompt;
  prompt.ShowPrompts = &TLoadProjectPromptForm::ShowPrompts;  // as the window installs it
  prompt.Init();
  prompt.IfInstallCamera = false;
  prompt.PromptList << "x";
  prompt.Execute();
  EXPECT_EQ(title, QStringLiteral("提示"));
  EXPECT_EQ(seen, (QStringList{kNoCamera, "x"}));
}

}  // namespace
