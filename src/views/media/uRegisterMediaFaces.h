#pragma once

class TMediaFaceRegistry;

// Registers the view layer's faces of every media kind that has them: its
// controls on the design panel and its mirror on the show panel.
void RegisterMediaFaces(TMediaFaceRegistry& Registry);
