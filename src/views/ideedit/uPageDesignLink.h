#pragma once

#include <QPointer>
#include <QWidget>

#include "entity/programme/uIPageDesignLink.h"

class ILayOutConDLL;

// The pages' way to the design panel and the layout library: the program's
// window provides the panel, the binding the library.
class TPageDesignLink : public IPageDesignLink {
 public:
  TPageDesignLink(QWidget* apnlDesign, ILayOutConDLL* aLayOutConDLL)
      : FpnlDesign(apnlDesign), FLayOutConDLL(aLayOutConDLL) {}

  QWidget* DesignPanel() const override { return FpnlDesign; }
  std::unique_ptr<IPageFace> CreatePageFace() override;
  void SetContainer(QWidget* Container) override;
  void AddDragCon(QWidget* Con, TDesignedMedia* DesignedMedia) override;
  void ClearActiveCon() override;
  void ClearLaidOutCon() override;

 private:
  QPointer<QWidget> FpnlDesign;
  ILayOutConDLL* FLayOutConDLL;
};
