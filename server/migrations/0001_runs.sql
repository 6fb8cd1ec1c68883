-- The runs players submit, one row each, and the queue the verifiers take
-- them from: a pending run whose lease is empty or past may be taken.
CREATE TABLE runs (
    id             bigserial PRIMARY KEY,
    day            date        NOT NULL,
    rules          integer     NOT NULL,
    player         text        NOT NULL,
    name           text        NOT NULL,
    address        text        NOT NULL,
    recording      text        NOT NULL,
    digest         bytea       NOT NULL, -- sha256 of the recording
    claimed_frames integer     NOT NULL CHECK (claimed_frames > 0),
    claimed_score  bigint      NOT NULL CHECK (claimed_score >= 0),
    status         text        NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'proven', 'refused')),
    reason         text,
    submitted_at   timestamptz NOT NULL DEFAULT now(),
    lease_until    timestamptz,
    leased_by      text,
    attempts       integer     NOT NULL DEFAULT 0,
    verified_at    timestamptz,
    -- The same recording from the same player on the same day is one run.
    UNIQUE (day, player, digest)
);

-- The verifiers' queue, oldest first.
CREATE INDEX runs_pending ON runs (id) WHERE status = 'pending';
-- A day's leaderboard: proven runs by figure.
CREATE INDEX runs_proven ON runs (day, claimed_frames, claimed_score DESC, id) WHERE status = 'proven';
-- The hourly limits.
CREATE INDEX runs_player_hour ON runs (player, submitted_at);
CREATE INDEX runs_address_hour ON runs (address, submitted_at);
