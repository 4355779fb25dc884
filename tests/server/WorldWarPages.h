#pragma once

namespace gameserver {

class GameWorld;
class PageTable;

// The world guild war, fought between guilds with their guardian dolls: the recommended guilds
// (150), the doll's read, change, rename, upgrade and donation (152 to 157), the state check
// with the result shown once (159), the pairing and the matching (160, 161), the start and the
// end of a doll battle (162, 163) and the world guild shop (164). A guild of the guild model
// lends the war its name and mark, and only its members take part (its master for the doll's
// change, name and levels).
// Every guild has a war state (WorldWarState): not matched, matched with an opponent, the
// opponent's doll fallen and the result waiting; each player keeps tickets and points.
// The spending and reporting pages answer a re-send as their first sending.
class WorldWarPages final {
public:
    static void add(PageTable& table);
    // The matching's work (161) for an unmatched guild: the first other unmatched guild of the
    // war, or a rival of the next server made for it, and both dolls at full HP. Answers the
    // opponent's guild index.
    static int match(GameWorld& world, int guildIndex);
};

}  // namespace gameserver
