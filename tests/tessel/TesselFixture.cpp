/*
 * Builds an 800×600 container inside a shown, active 900×700 window and creates a TSystem over it,
 * with the fake host passed as both interfaces. The forwarder exists before the system, so every
 * event passes through the events object. Errors the system presents are collected in FErrors.
 * TearDown destroys these in reverse order.
 */
#include "TesselFixture.h"

namespace tessel::test {

void TesselFixture::SetUp() {
  FWindow = std::make_unique<QWidget>();
  FWindow->setGeometry(40, 60, 900, 700);
  FContainer = new TTestContainer(FWindow.get());
  FContainer->setGeometry(20, 30, 800, 600);
  FWindow->show();
  QApplication::setActiveWindow(FWindow.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
  FContainer->setFocus();
  FHost = std::make_shared<TFakeHost>();
  FForwarder = std::make_unique<TAppEventsForwarder>(FAppEvents);
  FSys = std::make_unique<TSystem>(FWindow.get(), FContainer, &FAppEvents, FHost, FHost);
  FSys->PublicComponent().Exception().SetPresenter([this](const QString& e) { FErrors << e; });
}

void TesselFixture::TearDown() {
  // The system goes first, while the window, container and forwarder it was given still exist.
  FSys.reset();
  FForwarder.reset();
  FWindow.reset();
  // A drag that ends badly can leave an override cursor. The check fails the test, and the loop
  // pops every level so later tests start without one.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a drag left the cursor changed";
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

QLabel* TesselFixture::AddCon(const QRect& bounds, QWidget* parent, bool bind) {
  // With no parent given, the label goes into the container.
  auto* label = new QLabel(parent ? parent : FContainer.data());
  label->setGeometry(bounds);
  label->show();
  if (bind) Bind(label);
  return label;
}

}  // namespace tessel::test
