#pragma once
// Joins the map window of a 2-D grid to a viewer: when the viewer loads a MOPAC listing of a
// grid, the map opens beside it; its ring follows the step on screen (a step is a point, in
// row-major order), and a press on a cell shows that point. A load of anything else hides it.

#include <QObject>
#include <memory>

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

class GridMapWindow;
class ViewerWindow;

class ViewerGridLink : public QObject {
  Q_OBJECT

 public:
  ViewerGridLink(ViewerWindow& viewer, AppState& app, Ui ui);
  ~ViewerGridLink() override;

  GridMapWindow* Map() const { return map_.get(); }

 private:
  void Loaded();

  ViewerWindow& viewer_;
  AppState& app_;
  Ui ui_;
  std::unique_ptr<GridMapWindow> map_;
  bool placed_ = false;
};

}  // namespace quorvel
