/*
 * Builds a one-page programme in memory with every media class registered, 640 × 480 video and
 * design sizes and a whiteboard of BoardColor. Shape then adds to the page, and the result is
 * saved through a project manager to File, returning whether Save succeeded.
 */
#include "ProgrammeFile.h"

#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePageManager.h"

bool WriteOnePageProgramme(const QString& File, std::uint32_t BoardColor,
                           const std::function<void(TScenePage&)>& Shape) {
  TMediaObjectRegistry registry;
  RegisterMediaObjectClasses(registry);
  TSystemParameter settings;
  settings.VideoWidth = 640;
  settings.VideoHeight = 480;
  settings.DesignPanelWidth = 640;
  settings.DesignPanelHeight = 480;
  TScenePageManager pages(&registry);
  pages.InitPage();
  TScenePage& page = *pages.CurrentDesignedPage;
  auto& board = static_cast<TMediaObject_WhiteBoard&>(*page.MediaObject_WhiteBoard);
  board.BackGroundColor = BoardColor;
  board.Width = 640;
  board.Height = 480;
  Shape(page);
  // Runs after Shape so that the media it added are also given designed media, written and
  // refreshed before saving.
  for (int i = 0; i < page.FDesignedObjectList->Count(); ++i) {
    TMediaObject* media = page.FDesignedObjectList->Item(i).MediaObject.get();
    media->CreateDesignedMedia(0, false, false, true);
    media->WriteMediaData();
    media->DesignedMedia->RefreshMedia();
  }
  TConsoleProjectDialogs dialogs(false);
  TProjectManager projects(pages, &settings, dialogs);
  projects.SetSaveProject(File);
  return projects.Save();
}
