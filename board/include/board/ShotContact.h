#pragma once

#include "board/Board.h"
#include "board/BubbleKind.h"
#include "board/Flight.h"

#include <vector>

// What the shots in flight do when they meet the board in one frame, by their
// kinds' contact rules, in shot order: a shot that burns through takes every
// bubble it touches and flies on; one that strikes takes the bubble it met, or
// every bubble of that one's kind, and is spent; one that settles waits to be
// snapped into the grid. The frame's shot is the last shot in contact that does
// not burn through. Contact is tested against the board's lowest centre as it
// was measured at the start of the frame.
class ShotContact {
public:
    // Hears of every bubble a shot takes, just after the board lost it (at
    // `formerIndex`), and of the end of a strike on a whole kind.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void taken(int formerIndex, int shot, ContactRule rule) = 0;
        virtual void struckKind(int shot) = 0;
    };

    struct Result {
        // The frame's shot, or -1.
        int frameShot = -1;
        // The shots that struck and are spent, in shot order.
        std::vector<int> struck;
    };

    static Result meet(Board& board, const Flight& flight, float lowestY, Listener& listener);

private:
    static void take(Board& board, int index, int shot, ContactRule rule, Listener& listener);
};
