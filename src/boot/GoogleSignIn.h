#pragma once

#include <string>

// What every sign-in screen shares: the host activity's sign-in switch, the values kept per
// sign-in kind (googlelogincode 1/2 Google, 3/4 Game Center, 5/6 Apple ID) and the local reset
// that makes a loaded account this device's account.
class GoogleSignIn final {
public:
    // "googleloginhandle" "(I)V" of the host activity, when the bridge finds it: 99 signs out,
    // 88 starts an interactive sign-in whose end comes back through the sign-in native.
    static void googleloginhandle(int value);
    // Sign out, then sign in again.
    static void restart();

    // The settings key that keeps the linked identity of a sign-in kind; empty for no kind.
    static std::string identityKey(int loginCode);
    // Message kinds by sign-in kind; 0 for no kind.
    static int linkedKind(int loginCode);
    static int refusedKind(int loginCode);
    static int errorKind(int loginCode);
    static bool isGoogle(int loginCode) { return loginCode == 1 || loginCode == 2; }

    // The identity and e-mail of the sign-in that just finished become the linked ones of its kind.
    static void keepSignedInIdentity(int loginCode);
    // Sets the linked switch of the kind (googleloginonoff 1, gamecenterloginonoff 3,
    // appleIDloginonoff 5).
    static void setLinkedSwitch(int loginCode);

    // The local progress values of an account loaded from the server: quests and the red dot of
    // menu 1 cleared, tutorial finished, a nickname and an account on this device, both warnings
    // seen, the kind's switch on. With firstRunDone also the first-run marker and both sounds on.
    static void resetForLoadedAccount(int loginCode, const char* logLine, bool firstRunDone);
};
