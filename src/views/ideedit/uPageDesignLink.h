#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "entity/programme/uIPageDesignLink.h"

class IActPanel;
class ILayOutConDLL;

// The pages' way to the design panel and the layout library: the program's
// window provides the panel, the binding the library.
class TPageDesignLink : public IPageDesignLink {
 public:
  TPageDesignLink(QWidget* apnlDesign, ILayOutConDLL* aLayOutConDLL,
                  std::weak_ptr<IActPanel> aActPanel = {})
      : FpnlDesign(apnlDesign), FLayOutConDLL(aLayOutConDLL), FActPanel(std::move(aActPanel)) {}

  QWidget* DesignPanel() const override { return FpnlDesign; }
  std::unique_ptr<IPageFace> CreatePageFace() override;
  void SetContainer(QWidget* Container) override;
  void AddDragCon(QWidget* Con, TDesignedMedia* DesignedMedia) override;
  void ClearActiveCon() override;
  void ClearLaidOutCon() override;
  void InitActPanel() override;

 private:
  QPointer<QWidget> FpnlDesign;
  ILayOutConDLL* FLayOutConDLL;
  std::weak_ptr<IActPanel> FActPanel;
};
