#pragma once

#include "fakebrowser.h"
#include "fakedialoge.h"
#include "fakehelfer.h"
#include "fakeschluesselbund.h"
#include "oberflaeche/plattform.h"

// Every seam replaced at once: what the windows ask of the desktop is recorded and answered as
// the test scripted it, each part through its own fake.
class FakePlattform : public FakeDialoge,
                      public FakeBrowser,
                      public FakeHelfer,
                      public FakeSchluesselbund,
                      public Plattform
{
public:
    // The windows' tests watch the update check, whatever address the build carries; a test
    // of the placeholder's case sets it false.
    FakePlattform() : Plattform{*this, *this, *this, *this, true} {}
    FakePlattform(const FakePlattform &) = delete;
    FakePlattform &operator=(const FakePlattform &) = delete;
};
