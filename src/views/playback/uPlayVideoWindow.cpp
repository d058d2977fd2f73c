/*
 * Keeps at most one player window: Open closes and deletes any previous form before showing a new
 * one, and Close clears the shared pointer before deleting, so it never refers to a form being
 * torn down.
 */
#include "views/playback/uPlayVideoWindow.h"

#include "forms/uPlayVideo_MediaPlayerfrm.h"

QPointer<TPlayVideo_MediaPlayerForm> TPlayVideoWindow::Form;

void TPlayVideoWindow::Close() {
  if (!Form) return;
  TPlayVideo_MediaPlayerForm* form = Form;
  Form = nullptr;
  form->close();
  delete form;
}

void TPlayVideoWindow::Open(const QString& Path, int MediaType, int Width, int Height) {
  Close();
  auto* form = new TPlayVideo_MediaPlayerForm();
  form->setAttribute(Qt::WA_DeleteOnClose);
  Form = form;
  form->show();
  form->Init(Path, MediaType, Width, Height);
}
