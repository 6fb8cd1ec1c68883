/*
 * Checks each shot in flight against the board and removes the bubbles it hits as its kind's
 * contact rule says. The listener hears of each removal, and the result lists the shots that were
 * used up by striking.
 */
#include "board/ShotContact.h"

void ShotContact::take(Board& board, int index, int shot, ContactRule rule, Listener& listener)
{
    // The bubble is already gone when the listener is called, so index means its place before the
    // removal.
    board.remove({index});
    listener.taken(index, shot, rule);
}

ShotContact::Result ShotContact::meet(Board& board, const Flight& flight, float lowestY, Listener& listener)
{
    Result result;
    for (int i = 0; i < flight.count(); ++i) {
        const Flight::Shot& shot = flight.shot(i);
        const ContactRule rule = BubbleKinds::info(shot.kind).contact;
        int met = board.firstInContact(shot.position, lowestY);
        if (rule == ContactRule::BurnsThrough) {
            // The search starts afresh after each removal, because the indices have changed, and
            // ends when nothing is in contact.
            for (; met >= 0; met = board.firstInContact(shot.position, lowestY)) {
                take(board, met, i, rule, listener);
            }
            continue;
        }
        if (met < 0) {
            continue;
        }
        switch (rule) {
        case ContactRule::StrikesOne:
            take(board, met, i, rule, listener);
            result.struck.push_back(i);
            break;
        case ContactRule::StrikesKind: {
            // In board order; each one taken moves the later ones down by one.
            const std::vector<int> victims = board.ofKind(board.cell(met).kind);
            for (std::size_t k = 0; k < victims.size(); ++k) {
                // Victims 2, 5 and 7 are taken at 2, 4 and 5.
                take(board, victims[k] - static_cast<int>(k), i, rule, listener);
            }
            listener.struckKind(i);
            result.struck.push_back(i);
            break;
        }
        case ContactRule::Settles:
        case ContactRule::BurnsThrough:
            break;
        }
        // With several shots in contact, the last one wins.
        result.frameShot = i;
    }
    return result;
}
