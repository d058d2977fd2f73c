#pragma once

// The entity layer: the programme model (scene pages, views, media objects)
// and the managers of the property and action panels, each reached through
// an interface. Its members arrive with the programme model.
class TEntity {
 public:
  TEntity();
  ~TEntity();
};
