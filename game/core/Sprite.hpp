// The current sprite sheet: the texture asset "VelSprite" cut into 16x16 cells, numbered row by
// row. Positions are scene pixels; callers add the camera offset where they draw map positions.
#pragma once
#include <Morvane.hpp>

// Makes the file the current sheet (re-registers "VelSprite") and rebuilds the cell table. A file
// that cannot be registered shows an "Error!" box and the game goes on.
void loadSpriteSheet(const qrv::String& path);

// Draws the cell with its top-left corner at `pos`, mirrored left to right when asked. A cell
// outside the table draws nothing. Only what can show reaches the renderer (nothing of a cell off
// the scene; at a whole-pixel position only the cell's texels that are not fully transparent), and
// the picture is the whole cell's.
void drawSprite(qrv::Vec2 pos, qrv::int32 cell, bool mirrored);

// The same, centred on `pos` (the cell covers pos - 8 to pos + 8).
void drawSpriteAt(qrv::Vec2 pos, qrv::int32 cell, bool mirrored);

// The path of the last loadSpriteSheet ("" before the first).
[[nodiscard]] const qrv::String& currentSpriteSheet();

// A draw pass of many sprites (the objects' draw pass of a frame). While one is open, the sheet's
// texture and size are looked up at the first sprite and reused until it closes, instead of once
// per sprite; loadSpriteSheet drops what it holds. The pass keeps the texture only while it is open,
// so nothing outlives the engine that made it. Passes nest.
class SpriteDrawPass
{
public:

	SpriteDrawPass() noexcept;

	~SpriteDrawPass();

	SpriteDrawPass(const SpriteDrawPass&) = delete;

	SpriteDrawPass& operator=(const SpriteDrawPass&) = delete;
};
