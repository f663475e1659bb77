#pragma once

namespace Pack {

class Content;

// Runs every step, each of which turns one kind of source into pictures, templates, rows, texts or resources.
void gatherContent(Content& content);

void gatherDefinitions(Content& content);
void gatherPictures(Content& content);
void gatherRooms(Content& content);
void gatherTemplates(Content& content);
void gatherTables(Content& content);
void gatherPeriods(Content& content);
void gatherTexts(Content& content);
void gatherLines(Content& content);
void gatherSounds(Content& content);
void gatherFonts(Content& content);

}  // namespace Pack
