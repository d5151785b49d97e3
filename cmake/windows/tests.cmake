# The Windows build's own tests, beside the cross-built Qt tests that run under Wine.
