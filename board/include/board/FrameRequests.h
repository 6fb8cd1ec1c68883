#pragma once

// The requests one step of a frame leaves for the board's later steps: a
// burst of the bubbles a landing collected, a check for what no longer hangs
// from the top row, and a spread of `spreadColor`. The frame serves them in
// that order; a served burst asks for the drop check after it.
class FrameRequests {
public:
    // None pending (the colour of the last spread stays until the next one).
    void reset();

    bool needBurst() const { return _needBurst; }
    bool needDropCheck() const { return _needDropCheck; }
    bool needSpread() const { return _needSpread; }
    bool anyRequest() const { return _needBurst || _needDropCheck || _needSpread; }
    int spreadColor() const { return _spreadColor; }

    void requestBurst() { _needBurst = true; }
    void requestDropCheck() { _needDropCheck = true; }
    // A strike on a whole kind holds the drop check until its bolts have struck.
    void cancelDropCheck() { _needDropCheck = false; }
    void requestSpread(int colour);

    // The burst was served: the drop check follows.
    void burstServed();
    void dropCheckServed() { _needDropCheck = false; }
    void spreadServed() { _needSpread = false; }

private:
    bool _needBurst = false;
    bool _needDropCheck = false;
    bool _needSpread = false;
    int _spreadColor = 0;
};
