#pragma once

#include <cstdint>
#include <string>

// The one door through which game code reads and writes its own small values. It holds no
// state: every screen embeds one (or makes one on the spot). Each value has exactly one home:
// the settings store under the key noted above its accessors (the keys are a persisted format:
// values written by one build are read by the next), or a GameManager member that lasts while
// the process runs ("in memory").
//
// Indexed families build their key from the format and the decimal indexes, in the order of
// the accessor's index arguments ("savsetrecgameover[%i][%i]" with 1 and 4 is
// savsetrecgameover[1][4]). Setters take their indexes first and the value last, except the
// four illusion families (value first, slot last). A stored family has no bound: an index never
// written reads 0. In-memory families are fixed arrays: an index outside them is ignored by the
// setter (with a log line) and reads 0.
class SaveData {
public:
    // ===== Request runner and hand-off between screens
    // --- Request wait (the request runner and the waiting screen)
    // in memory
    void setwhatserverloading(int value);
    int getwhatserverloading() const;
    // in memory
    void setfullloadingcnt(int value);
    int getfullloadingcnt() const;
    // in memory
    void setnowloadingcnt(int value);
    int getnowloadingcnt() const;
    // in memory
    void setreloadonoff(int value);
    int getreloadonoff() const;
    // "savsetserverreturnvalue"
    void setserverreturnvalue(int value);
    int getserverreturnvalue() const;
    // "savsetreloadcnt"
    void setreloadcnt(int value);
    int getreloadcnt() const;
    // "savsetserverloadingcnt"
    void setserverloadingcnt(int value);
    int getserverloadingcnt() const;
    // --- Arguments of the next request
    // "savsetsendvalue1"
    void setsendvalue1(int value);
    int getsendvalue1() const;
    // "savsetsendvalue2"
    void setsendvalue2(int value);
    int getsendvalue2() const;
    // "savsetsendvalue3"
    void setsendvalue3(int value);
    int getsendvalue3() const;
    // "savwhatrankcnt"
    void setwhatrankcnt(int value);
    int getwhatrankcnt() const;
    // "savsetsendrankcnt"
    void setsendrankcnt(int value);
    int getsendrankcnt() const;
    // "savsetwhatsendtouchcnt"
    void setwhatsendtouchcnt(int value);
    int getwhatsendtouchcnt() const;
    // "savsetsendticketcnt"
    void setsendticketcnt(int value);
    int getsendticketcnt() const;
    // "savsetsendtouchcnt"
    void setsendtouchcnt(int value);
    int getsendtouchcnt() const;
    // "savsetsenduservaluecnt"
    void setsenduservaluecnt(int value);
    int getsenduservaluecnt() const;
    // "savsetsendpostindex"
    void setsendpostindex(int value);
    int getsendpostindex() const;
    // "savpopuptouchcnt"
    void setpopuptouchcnt(int value);
    int getpopuptouchcnt() const;
    // "savpopuptouchcnt2"
    void setpopuptouchcnt2(int value);
    int getpopuptouchcnt2() const;
    // "savsetplatformcnt"
    void setplatformcnt(int value);
    int getplatformcnt() const;
    // "savrealtempvalue2"
    void setrealtempvalue2(int value);
    int getrealtempvalue2() const;
    // "savloserecodeindex"
    void setLoseRecodeIndex(int value);
    int getLoseRecodeIndex() const;
    // "savtempvssangdae"; the setter flushes the store at once
    void setTempVsSangdae(int value);
    int getTempVsSangdae() const;
    // "savtempvssangdaelv"
    void setTempVsSangdaeLv(int value);
    int getTempVsSangdaeLv() const;
    // "savtemppuresangdae"
    void setTempPureSangdae(int value);
    int getTempPureSangdae() const;
    // "savtemppuresangdaelv"
    void setTempPureSangdaeLv(int value);
    int getTempPureSangdaeLv() const;
    // --- Values a screen writes just before it opens a popup
    // "savalarmcnt"
    void setalarmcnt(int value);
    int getalarmcnt() const;
    // "savalarmnew"
    void setalarmnew(int value);
    int getalarmnew() const;
    // "savalarmremove"
    void setalarmremove(int value);
    int getalarmremove() const;
    // "savsetconformcnt"
    void setconformcnt(int value);
    int getconformcnt() const;
    // "savsetconformcnt2"
    void setconformcnt2(int value);
    int getconformcnt2() const;
    // "savwhatpopupcnt"
    void setwhatpopupcnt(int value);
    int getwhatpopupcnt() const;
    // "savsetbosangvalue"
    void setbosangvalue(int value);
    int getbosangvalue() const;
    // "savrealtempvalue5"
    void setrealtempvalue5(int value);
    int getrealtempvalue5() const;
    // "savrealtempvalue6"
    void setrealtempvalue6(int value);
    int getrealtempvalue6() const;
    // "savrealtempvalue22"
    void setrealtempvalue22(int value);
    int getrealtempvalue22() const;
    // "savsetenhancejeryu1"
    void setenhancejeryu1(int value);
    int getenhancejeryu1() const;
    // "savsetenhancejeryu2"
    void setenhancejeryu2(int value);
    int getenhancejeryu2() const;
    // "savtempvalue"
    void settempvalue(int value);
    int gettempvalue() const;
    // "savsetsetitemgearing1"
    void setsetitemgearing1(int value);
    int getsetitemgearing1() const;
    // "savsetsetitemgearing2"
    void setsetitemgearing2(int value);
    int getsetitemgearing2() const;
    // "savsetsetitemgearing3"
    void setsetitemgearing3(int value);
    int getsetitemgearing3() const;
    // "savsetsetitemgearing5"
    void setsetitemgearing5(int value);
    int getsetitemgearing5() const;
    // "savpassivepersent1"
    void setpassivepersent1(int value);
    int getpassivepersent1() const;
    // "savpassivepersent2"
    void setpassivepersent2(int value);
    int getpassivepersent2() const;
    // "savpassivepersent3"
    void setpassivepersent3(int value);
    int getpassivepersent3() const;
    // "savpassivepersent4"
    void setpassivepersent4(int value);
    int getpassivepersent4() const;
    // "savpassivepersent5"
    void setpassivepersent5(int value);
    int getpassivepersent5() const;
    // "savspecialpersent1"
    void setspecialpersent1(int value);
    int getspecialpersent1() const;
    // "savspecialpersent2"
    void setspecialpersent2(int value);
    int getspecialpersent2() const;
    // "savspecialpersent3"
    void setspecialpersent3(int value);
    int getspecialpersent3() const;
    // "savspecialpersent5"
    void setspecialpersent5(int value);
    int getspecialpersent5() const;
    // "savbojopersent1"
    void setbojopersent1(int value);
    int getbojopersent1() const;
    // "savbojopersent2"
    void setbojopersent2(int value);
    int getbojopersent2() const;
    // "savbojopersent3"
    void setbojopersent3(int value);
    int getbojopersent3() const;
    // "savbojopersent4"
    void setbojopersent4(int value);
    int getbojopersent4() const;
    // "savbojopersent5"
    void setbojopersent5(int value);
    int getbojopersent5() const;
    // "savrankvalue"
    void setrankvalue(int value);
    int getrankvalue() const;
    // --- Screen flow and refresh flags
    // in memory
    void setbackbuttoncnt(int value);
    int getbackbuttoncnt() const;
    // "savsetgearbackbuttononoff"
    void setgearbackbuttononoff(int value);
    int getgearbackbuttononoff() const;
    // "savsetvspurebackbuttononoff"
    void setvspurebackbuttononoff(int value);
    int getvspurebackbuttononoff() const;
    // "savsetvspuretouchcnt"
    void setvspuretouchcnt(int value);
    int getvspuretouchcnt() const;
    // "savsetquestmovecnt"
    void setquestmovecnt(int value);
    int getquestmovecnt() const;
    // "savsetgameovermovecnt"
    void setgameovermovecnt(int value);
    int getgameovermovecnt() const;
    // "savrealtempvalue10"
    void setrealtempvalue10(int value);
    int getrealtempvalue10() const;
    // in memory
    void setrealtempvalue12(int value);
    int getrealtempvalue12() const;
    // "savrealtempvalue13"
    void setrealtempvalue13(int value);
    int getrealtempvalue13() const;
    // "savrealtempvalue14"
    void setrealtempvalue14(int value);
    int getrealtempvalue14() const;
    // "savrealtempvalue16"
    void setrealtempvalue16(int value);
    int getrealtempvalue16() const;
    // "savrealtempvalue17"
    void setrealtempvalue17(int value);
    int getrealtempvalue17() const;
    // "savrealtempvalue18"
    void setrealtempvalue18(int value);
    int getrealtempvalue18() const;
    // "savrealtempvalue19"
    void setrealtempvalue19(int value);
    int getrealtempvalue19() const;
    // "savrealtempvalue"
    void setrealtempvalue(int value);
    int getrealtempvalue() const;
    // "savsetdiapopuprefrash"
    void setdiapopuprefrash(int value);
    int getdiapopuprefrash() const;
    // "savsetticketpackcnt"
    void setticketpackcnt(int value);
    int getticketpackcnt() const;
    // "savrealtempvalue15"
    void setrealtempvalue15(int value);
    int getrealtempvalue15() const;
    // "savsetchoicecnt"
    void setchoicecnt(int value);
    int getchoicecnt() const;
    // ===== Battle
    // --- Battle set-up
    // in memory
    void setrealtempvalue8(int value);
    int getrealtempvalue8() const;
    // in memory
    void setrealtempvalue9(int value);
    int getrealtempvalue9() const;
    // in memory
    void setnormalstrongcnt(int value);
    int getnormalstrongcnt() const;
    // "savrealtempvalue7"
    void setrealtempvalue7(int value);
    int getrealtempvalue7() const;
    // "savsetloadingbackgroundcnt"
    void setloadingbackgroundcnt(int value);
    int getloadingbackgroundcnt() const;
    // "savsetloadingmonstercnt"
    void setloadingmonstercnt(int value);
    int getloadingmonstercnt() const;
    // "savsetloadingwhatgear1"
    void setloadingwhatgear1(int value);
    int getloadingwhatgear1() const;
    // "savsetloadingwhatgear2"
    void setloadingwhatgear2(int value);
    int getloadingwhatgear2() const;
    // "savsetloadingwhatgear3"
    void setloadingwhatgear3(int value);
    int getloadingwhatgear3() const;
    // "savsetloadingcnt"
    void setloadingcnt(int value);
    int getloadingcnt() const;
    // in memory
    void setautoonoff(int value);
    int getautoonoff() const;
    // in memory
    void setautoreonoff(int value);
    int getautoreonoff() const;
    // in memory
    void setautoreokonoff(int value);
    int getautoreokonoff() const;
    // in memory
    void setvsautocnt(int value);
    int getvsautocnt() const;
    // in memory
    void setserversotangonoff(int value);
    int getserversotangonoff() const;
    // --- The fetched opponent's build
    // "savsetrecsangdegear[%i]"
    void setrecsangdegear(int index, int value);
    int getrecsangdegear(int index) const;
    // "savsetserversangdeganghwa[%i]"
    void setserversangdeganghwa(int index, int value);
    int getserversangdeganghwa(int index) const;
    // "savsetserversangdeskillupcnt[%i]"
    void setserversangdeskillupcnt(int index, int value);
    int getserversangdeskillupcnt(int index) const;
    // "savsetrecskill[%i]"
    void setrecskill(int index, int value);
    int getrecskill(int index) const;
    // "savsetrecsangdelun[%i][%i]"
    void setrecsangdelun(int first, int second, int value);
    int getrecsangdelun(int first, int second) const;
    // "savsettempranklv"
    void settempranklv(int value);
    int gettempranklv() const;
    // --- State while the battle runs
    // in memory
    void setwhatcontentcnt(int value);
    int getwhatcontentcnt() const;
    // in memory
    void setwhatfightcnt(int value);
    int getwhatfightcnt() const;
    // in memory
    void setrealtempvalue11(int value);
    int getrealtempvalue11() const;
    // in memory
    void setgameovercnt(int value);
    int getgameovercnt() const;
    // in memory
    void settimeover(int value);
    int gettimeover() const;
    // in memory
    void setstopcnt(int value);
    int getstopcnt() const;
    // in memory
    void setfightcnt(int value);
    int getfightcnt() const;
    // in memory
    void setskillusecnt(int value);
    int getskillusecnt() const;
    // in memory
    void setskilluseonoff(int value);
    int getskilluseonoff() const;
    // in memory
    void setskillmovestoponoff(int value);
    int getskillmovestoponoff() const;
    // in memory
    void settimemagiconoff(int value);
    int gettimemagiconoff() const;
    // in memory
    void settimemagiconoff2(int value);
    int gettimemagiconoff2() const;
    // in memory
    void settimemagicrealonoff(int value);
    int gettimemagicrealonoff() const;
    // "savsettimemagicrealonoff2"
    void settimemagicrealonoff2(int value);
    int gettimemagicrealonoff2() const;
    // "savsetactiveskillbuffonoff"
    void setactiveskillbuffonoff(int value);
    int getactiveskillbuffonoff() const;
    // "savsetactiveskillbuffonoff2"
    void setactiveskillbuffonoff2(int value);
    int getactiveskillbuffonoff2() const;
    // in memory
    void setanimationcnt1(int value);
    int getanimationcnt1() const;
    // in memory
    void setanimationactivecnt1(int value);
    int getanimationactivecnt1() const;
    // in memory
    void setanimationcnt2(int value);
    int getanimationcnt2() const;
    // "savsetanimationactivecnt2"
    void setanimationactivecnt2(int value);
    int getanimationactivecnt2() const;
    // "savsetbufftouchcnt"
    void setbufftouchcnt(int value);
    int getbufftouchcnt() const;
    // in memory
    void setrealbufftouchcnt(int value);
    int getrealbufftouchcnt() const;
    // in memory
    void setnowmusiccnt(int value);
    int getnowmusiccnt() const;
    // "savsetstartmusiconoff"
    void setstartmusiconoff(int value);
    int getstartmusiconoff() const;
    // "savsetbackmainsoundonoff"
    void setbackmainsoundonoff(int value);
    int getbackmainsoundonoff() const;
    // --- Results
    // in memory
    void setboxvalue(int value);
    int getboxvalue() const;
    // "savsetboxeatcnt"
    void setboxeatcnt(int value);
    int getboxeatcnt() const;
    // "savsetcaveboxcnt"
    void setcaveboxcnt(int value);
    int getcaveboxcnt() const;
    // "savsetdrahellnowvalue"
    void setdrahellnowvalue(double value);
    double getdrahellnowvalue() const;
    // "savsetsenddrahellcode"
    void setsenddrahellcode(int value);
    int getsenddrahellcode() const;
    // in memory; read back without the fraction, within 0 .. 4294967295
    void setserverTowerDamage(double value);
    uint32_t getserverTowerDamage() const;
    // "savsetrecgameover[%i][%i]"
    void setrecgameover(int first, int second, int value);
    int getrecgameover(int first, int second) const;
    // "setskillbonginonoff[%i]"
    void setskillbonginonoff(int index, int value);
    int getskillbonginonoff(int index) const;
    // ===== Gear, skills and items
    // --- Equipped and owned items
    // in memory
    void setwhatitemgearing1(int value);
    int getwhatitemgearing1() const;
    // in memory
    void setwhatitemgearing2(int value);
    int getwhatitemgearing2() const;
    // in memory
    void setwhatitemgearing3(int value);
    int getwhatitemgearing3() const;
    // in memory
    void setwhatitemgearing4(int value);
    int getwhatitemgearing4() const;
    // in memory
    void setwhatitemgearing5(int value);
    int getwhatitemgearing5() const;
    // in memory
    void setwhatitemgearing6(int value);
    int getwhatitemgearing6() const;
    // in memory
    void setwhatitemgearing7(int value);
    int getwhatitemgearing7() const;
    // in memory
    void setwhatitemgearing8(int value);
    int getwhatitemgearing8() const;
    // in memory
    void setwhatitemgearing9(int value);
    int getwhatitemgearing9() const;
    // in memory
    void setwhatitemgearing10(int value);
    int getwhatitemgearing10() const;
    // in memory
    void setwhatitemgearing11(int value);
    int getwhatitemgearing11() const;
    // in memory
    void setserverganghwa(int index, int value);
    int getserverganghwa(int index) const;
    // in memory
    void setrechavegear(int first, int second, int value);
    int getrechavegear(int first, int second) const;
    // in memory
    void set_uid_gear(int index, int value);
    int get_uid_gear(int index) const;
    // in memory: a whole gear list of 200 entries at once (codes, new marks, +levels, uids)
    void setrecgearlist(const int* codes, const int* newFlags, const int* levels, const int* uids);
    // "savsetrecgearcount"
    void setrecgearcount(int value);
    int getrecgearcount() const;
    // "savsetenhancevalue[%i][%i]"
    void setenhancevalue(int first, int second, int value);
    int getenhancevalue(int first, int second) const;
    // "savsetbagvalue[%i]"
    void setbagvalue(int index, int value);
    int getbagvalue(int index) const;
    // "savsetbagvalue_2[%i]"
    void setbagvalue_2(int index, int value);
    int getbagvalue_2(int index) const;
    // --- Selection handed between gear screens
    // "savgeartouchcnt"
    void setgeartouchcnt(int value);
    int getgeartouchcnt() const;
    // "savgeardeptouchcnt"
    void setgeardeptouchcnt(int value);
    int getgardeptouchcnt() const;
    // "savsettempganghwacnt"
    void settempganghwacnt(int value);
    int gettempganghwacnt() const;
    // "savsettempganghwajeryuvalue[%i]"
    void settempganghwajeryuvalue(int index, int value);
    int gettempganghwajeryuvalue(int index) const;
    // "savbojogearcnt"
    void setbojogearcnt(int value);
    int getbojogearcnt() const;
    // "savrealtempvalue20"
    void setrealtempvalue20(int value);
    int getrealtempvalue20() const;
    // "savrealtempvalue21"
    void setrealtempvalue21(int value);
    int getrealtempvalue21() const;
    // "savrealtempvalue23"
    void setrealtempvalue23(int value);
    int getrealtempvalue23() const;
    // "savsetregearjung"
    void setregearjung(int value);
    int getregearjung() const;
    // "savsetfirstgeardep"
    void setfirstgeardep(int value);
    int getfirstgeardep() const;
    // "savsetgearingonoff"
    void setgearingonoff(int value);
    int getgearingonoff() const;
    // "savgearorder"
    void setgearorder(int value);
    int getgearorder() const;
    // "savwhatenhancecnt"
    void setwhatenhancecnt(int value);
    int getwhatenhancecnt() const;
    // --- Gear requests and their results
    // "savsetenhancestartouchcnt"
    void setenhancestartouchcnt(int value);
    int getenhancestartouchcnt() const;
    // "savsetrecweapon[%i]"
    void setrecenhanceweapon(int index, int value);
    int getrecenhanceweapon(int index) const;
    // "savsetrecgearingcnt"
    void setrecgearingcnt(int value);
    int getrecgearingcnt() const;
    // "savsetrecganghwabagjeryu[%i]"
    void setrecganghwabagjeryu(int index, int value);
    int getrecganghwabagjeryu(int index) const;
    // "savsetrecweaponjeryu"
    void setrecweaponjeryu(int value);
    int getrecweaponjeryu() const;
    // "savrealtempvalue3"
    void setrealtempvalue3(int value);
    int getrealtempvalue3() const;
    // "savrealtempvalue4"
    void setrealtempvalue4(int value);
    int getrealtempvalue4() const;
    // "savsetsendenhance[%i]"
    void setsendenhance(int index, int value);
    int getsendenhance(int index) const;
    // values[i] to slot i for i < count, in that order (as many single writes would).
    void setsendenhancerow(const int* values, int count);
    // "savsetbobcard[%i]"
    void setbobcard(int index, int value);
    int getbobcard(int index) const;
    // "savsetreccard[%i][%i]"
    void setreccard(int first, int second, int value);
    int getreccard(int first, int second) const;
    // "savganghwalockvalue%i%i"
    void setganghwaLockvalue(int first, int second, int value);
    int getganghwaLockvalue(int first, int second) const;
    // --- Skills and runes
    // in memory
    void setskilllv(int index, int value);
    int getskilllv(int index) const;
    // in memory
    void setskilllunonoff(int first, int second, int value);
    int getskilllunonoff(int first, int second) const;
    // in memory
    void setserverskillupcnt(int index, int value);
    int getserverskillupcnt(int index) const;
    // "savwhatluncnt"
    void setwhatluncnt(int value);
    int getwhatluncnt() const;
    // "savsettouchwhatskillLv"
    void settouchwhatskillLv(int value);
    int gettouchwhatskillLv() const;
    // "savsetskillupcnt"
    void setskillupcnt(int value);
    int getskillupcnt() const;
    // "savsetsendskilllun[%i][%i]"
    void setsendskilllun(int first, int second, int value);
    int getsendskilllun(int first, int second) const;
    // keys "savskilllunonoff1_2[%i]", "savskilllunonoff2_2[%i]", "savskilllunonoff3_2[%i]", "savskilllunonoff4_2[%i]", "savskilllunonoff5_2[%i]"
    void setskilllunonoff_2(int skill, int slot, int value);
    int getskilllunonoff_2(int skill, int slot) const;
    // --- Collection book
    // "savsetbooknewonoff[%i][%i][%i]"
    void setbooknewonoff(int first, int second, int third, int value);
    int getbooknewonoff(int first, int second, int third) const;
    // Marks 0 to count - 1 of category `first` in one pass: mark m is [first][m / 5][m % 5].
    void setbooknewrow(int first, const int* values, int count);
    // ===== Balances, contents and records
    // --- Balances, level and clocks
    // "savsetmydiavalue"
    void setmydiavalue(int value);
    int getmydiavalue() const;
    // in memory
    void setmygoldvalue(double value);
    double getmygoldvalue() const;
    // "savsetmyticketvalue"; with syncWithServer the setter then calls GameManager::syncTicketCount
    void setmyticketvalue(int value, bool syncWithServer);
    int getmyticketvalue() const;
    // "savsetmysotangvalue"
    void setmysotangvalue(int value);
    int getmysotangvalue() const;
    // "savsetmyvippoint"
    void setmyvippoint(int value);
    int getmyvippoint() const;
    // "savsetmainlv"
    void setmainlv(int value);
    int getmainlv() const;
    // "savsetmainxp"
    void setmainxp(int value);
    int getmainxp() const;
    // "savesetmyEventvalue"
    void setmyEventvalue(int value);
    int getmyEventvalue() const;
    // "savsetmonthticketcnt"
    void setmonthticketcnt(int value);
    int getmonthticketcnt() const;
    // "savsetticketstarttime"
    void setticketstarttime(int value);
    int getticketstarttime() const;
    // "savsetservernowtime"
    void setservernowtime(int value);
    int getservernowtime() const;
    // "savsetclientmovetime"
    void setclientmovetime(int value);
    int getclientmovetime() const;
    // --- Daily contents and purchases
    // keys "savsettodaycontentsuse1", "savsettodaycontentsuse2", "savsettodaycontentsuse3", "savsettodaycontentsuse4", "savsettodaycontentsuse5", "savsettodaycontentsuse6", "savsettodaycontentsuse7", "savsettodaycontentsuse8", "savsettodaycontentsuse9"
    void settodaycontentsuse(int contentsType, int value);
    int gettodaycontentsuse(int contentsType) const;
    // keys "savsettodaycontentsbuyonoff2", "savsettodaycontentsbuyonoff3", "savsettodaycontentsbuyonoff4", "savsettodaycontentsbuyonoff5", "savsettodaycontentsbuyonoff6", "savsettodaycontentsbuyonoff9"
    void settodaycontentsbuyonoff(int contentsType, int value);
    int gettodaycontentsbuyonoff(int contentsType) const;
    // keys "savsetdiabuyonoff1", "savsetdiabuyonoff2", "savsetdiabuyonoff3", "savsetdiabuyonoff4", "savsetdiabuyonoff5", "savsetdiabuyonoff6", "savsetdiabuyonoff7", "savsetdiabuyonoff8"
    void setdiabuyonoff(int tier, int value);
    int getdiabuyonoff(int tier) const;
    // "savemongoldbuyonoff"
    void setmongoldbuyonoff(int value);
    int getmongoldbuyonoff() const;
    // "savsetserverpackonoff"
    void setserverpackonoff(int value);
    int getserverpackonoff() const;
    // "currentDay"
    void setCurrentDay(int value);
    int getCurrentDay() const;
    // keys "savshopvalue1", "savshopvalue2", "savshopvalue3"
    void setshopvalue(int value1, int value2, int value3);
    // "savshopvalue1"
    int getshopvalue1() const;
    // "savshopvalue2"
    int getshopvalue2() const;
    // "savshopvalue3"
    int getshopvalue3() const;
    // "savsettodayinityear"
    void settodayinityear(int value);
    int gettodayinityear() const;
    // "savsettodayinitday"
    void settodayinitday(int value);
    int gettodayinitday() const;
    // --- Campaign, illusion trial, infinite tower and gold mine
    // in memory
    void setnowstage(int value);
    int getnowstage() const;
    // "savsetnowstage_2"
    void setnowstage_2(int value);
    int getnowstage_2() const;
    // "savsetnowstage_3"
    void setnowstage_3(int value);
    int getnowstage_3() const;
    // "savsettrainingxxxonoff"
    void settrainingxxxonoff(int value);
    int gettrainingxxxonoff() const;
    // "savsetstagestarcnt"
    void setstagestarcnt(int value);
    int getstagestarcnt() const;
    // "setillusionStep"
    void setillusionStep(int value);
    int getillusionStep() const;
    // "saveillusionbest"
    void setillusionbest(int value);
    int getillusionbest() const;
    // "savetillusionSelectStep"
    void setillusionSelectStep(int value);
    int getillusionSelectStep() const;
    // "saveillusionRandomItem_%i"
    void setillusionRandomItem(int value, int slot);
    int getillusionRandomItem(int slot) const;
    // "saveillusionSelectItem_%i"
    void setillusionSelectItem(int value, int slot);
    int getillusionSelectItem(int slot) const;
    // "saveillusionSelectgangwha_%i"
    void setillusionSelectgangwha(int value, int slot);
    int getillusionSelectgangwha(int slot) const;
    // "saveillusionRewardView_%i"
    void setillusionRewardView(int value, int slot);
    int getillusionRewardView(int slot) const;
    // "savmuhanstage"
    void setMuhanStage(int value);
    int getMuhanStage() const;
    // "savtopmuhanstage"
    void setTopMuhanStage(int value);
    int getTopMuhanStage() const;
    // "savsetgoldmakestarttime"
    void setgoldmakestarttime(int value);
    int getgoldmakestarttime() const;
    // "savsetgoldmakestartlv"
    void setgoldmakestartlv(int value);
    int getgoldmakestartlv() const;
    // --- Arenas, records and rankings
    // "savsetvscooltime"
    void setvscooltime(int value);
    int getvscooltime() const;
    // "savsetpurevscooltime"
    void setpurevscooltime(int value);
    int getpurevscooltime() const;
    // "savsethellcooltime"
    void sethellcooltime(int value);
    int gethellcooltime() const;
    // "savsetdragoncooltime"
    void setdragoncooltime(int value);
    int getdragoncooltime() const;
    // "savsetmirrorcooltime"
    void setmirrorcooltime(int value);
    int getmirrorcooltime() const;
    // "savsetshopcooltime"
    void setshopcooltime(int value);
    int getshopcooltime() const;
    // "savsetstartvsrank"
    void setstartvsrank(int value);
    int getstartvsrank() const;
    // "savsetvsbest"
    void setvsbest(int value);
    int getvsbest() const;
    // "savsetpurebest"
    void setpurebest(int value);
    int getpurebest() const;
    // "savsetvsnowrank"
    void setvsnowrank(int value);
    int getvsnowrank() const;
    // "savsetpurenowrank"
    void setpurenowrank(int value);
    int getpurenowrank() const;
    // "savsethellbest"
    void sethellbest(int value);
    int gethellbest() const;
    // "savsetraidbest"
    void setraidbest(double value);
    double getraidbest() const;
    // "savsetdrahellboxcnt"
    void setdrahellboxcnt(int value);
    int getdrahellboxcnt() const;
    // "savsetdrahellrank"
    void setdrahellrank(int value);
    int getdrahellrank() const;
    // "savsetrecpurevsvalue[%i][%i]"
    void setrecpurevsvalue(int first, int second, int value);
    int getrecpurevsvalue(int first, int second) const;
    // "savsetsendvspuregear[%i][%i]"
    void setsendvspuregear(int first, int second, int value);
    int getsendvspuregear(int first, int second) const;
    // in memory
    void setrecrankvalue(int first, int second, double value);
    double getrecrankvalue(int first, int second) const;
    // "savsetintrogear[%i][%i]"
    void setintrogear(int first, int second, int value);
    int getintrogear(int first, int second) const;
    // --- Mailbox
    // "savsetrecpostvalue[%i][%i]"
    void setrecpostvalue(int first, int second, int value);
    int getrecpostvalue(int first, int second) const;
    // The same keys for entries 0 to count - 1 of row `first`, written in one pass.
    void setrecpostrow(int first, const int* values, int count);
    // "savsetrecpostcound"
    void setrecpostcound(int value);
    int getrecpostcound() const;
    // "savsetpostvalue[%i][%i]"
    void setpostvalue(int first, int second, int value);
    int getpostvalue(int first, int second) const;
    // ===== Account, servers and settings
    // --- Account and sign-in
    // "savsetuuidonoff" (99: the device has an account); both sides log, the setter flushes
    void setuuidonoff(int value);
    int getuuidonoff() const;
    // "savsetidmakeonoff"
    void setidmakeonoff(int value);
    int getidmakeonoff() const;
    // "savsetgoogleloginonoff"
    void setgoogleloginonoff(int value);
    int getgoogleloginonoff() const;
    // "savsetgamecenterloginonoff"
    void setgamecenterloginonoff(int value);
    int getgamecenterloginonoff() const;
    // "savsetappleIDloginonoff"
    void setappleIDloginonoff(int value);
    int getappleIDloginonoff() const;
    // "savsetgooglelogincnt"
    void setgooglelogincnt(int value);
    int getgooglelogincnt() const;
    // "savsetgooglelogincode"
    void setgooglelogincode(int value);
    int getgooglelogincode() const;
    // "savsetrecaccessindex"
    void setrecaccessindex(int value);
    int getrecaccessindex() const;
    // "savsetrechackusercnt"
    void setrechackusercnt(int value);
    int getrechackusercnt() const;
    // "savsetskilljeryucnt"
    void setskilljeryucnt(int value);
    int getskilljeryucnt() const;
    // --- Servers
    // "savsetservercode[%i]"
    void setservercode(int index, int value);
    int getservercode(int index) const;
    // "savsetserverversion[%i]"
    void setserverversion(int index, int value);
    int getserverversion(int index) const;
    // "savsettempserverchoose"
    void settempserverchoose(int value);
    int gettempserverchoose() const;
    // "savsettempchoosecode"
    void settempchoosecode(int value);
    int gettempchoosecode() const;
    // "savsetrealphoneservercnt"
    void setrealphoneservercnt(int value);
    int getrealphoneservercnt() const;
    // "savsetuserservercnt"
    void setuserservercnt(int value);
    int getuserservercnt() const;
    // --- Settings and device
    // "savbackgroundsoundonoff"
    void setbackgroundsoundonoff(int value);
    int getbackgroundsoundonoff() const;
    // "saveffectsoundonoff"
    void seteffectsoundonoff(int value);
    int geteffectsoundonoff() const;
    // "savsetpushonoff[%i]"
    void setpushonoff(int index, int value);
    int getpushonoff(int index) const;
    // "savsetenhancewaringonoff"
    void setenhancewaringonoff(int value);
    int getenhancewaringonoff() const;
    // "savsetgearwaringonoff"
    void setgearwaringonoff(int value);
    int getgearwaringonoff() const;
    // "savsetwaringenhanceonoff"
    void setwaringenhanceonoff(int value);
    int getwaringenhanceonoff() const;
    // "savechattingInOut"
    void setchattingInOut(bool value);
    bool getchattingInOut() const;
    // "savsetreviewcnt"
    void setreviewcnt(int value);
    int getreviewcnt() const;
    // "savsetreviewcanclecnt"
    void setreviewcanclecnt(int value);
    int getreviewcanclecnt() const;
    // --- Purchases and videos
    // "savsetinapponoff"; the setter logs
    void setinapponoff(int value);
    int getinapponoff() const;
    // "savsetbackbuttoninapponoff"
    void setbackbuttoninapponoff(int value);
    int getbackbuttoninapponoff() const;
    // "saveyoutube300dia"
    void setyoutube300dia(int value);
    int getyoutube300dia() const;
    // "saveyoutubeflag"
    void setyoutubeFlag(int value);
    int getyoutubeFlag() const;
    // ===== Guild, tutorial, quests and notices
    // --- Guild
    // "saveGuild_index"; the setter also writes GameManager::myGuildIndex, the getter reads the store
    void setserverGuildIndex(int value);
    int getserverGuildIndex() const;
    // "saveGuild_code"
    void setserverGuildCode(int value);
    int getserverGuildCode() const;
    // "saveGuildJoinTimeValue"
    void setGuildJoinTimeValue(int value);
    int getGuildJoinTimeValue() const;
    // "saveDonationPointValue"
    void setMyDonationPointValue(int value);
    int getMyDonationPointValue() const;
    // "saveMyAccumulatedDonationValue"
    void setMyAccumulatedDonationValue(double value);
    double getMyAccumulatedDonationValue() const;
    // "saveGuildAccumulatedDonationValue": the decimal text as the server sends it, read as 64 bits
    void setGuildAccumulatedDonationValue(const std::string& value);
    int64_t getGuildAccumulatedDonationValue() const;
    // "saveMyDayDonationValue"
    void setMyDayDonationValue(int value);
    int getMyDayDonationValue() const;
    // "saveMyGuildDonationValue[%i]", buff 0..2; the setter also recomputes GameManager::myGuildBuff
    // (slot 2 - index) from "playData.json"
    void setMyGuildDonationValue(int index, double value);
    double getMyGuildDonationValue(int index) const;
    // in memory
    void setserverTowerEnterCount(int value);
    int getserverTowerEnterCount() const;
    // "saveGuildCurrentLevel"; both sides also write GameManager::guildLevel
    void setserverGuildLevel(int value);
    int getserverGuildLevel() const;
    // "saveGuildShopItem[%i]"
    void setGuildShopItem(int index, int value);
    int getGuildShopItem(int index) const;
    // --- Tutorial
    // "savsettutorialcnt", read from the store once per run and then served from a copy
    void settutorialcnt(int value);
    int gettutorialcnt() const;
    // "savsettutorialdragoncnt"
    void settutorialdragoncnt(int value);
    int gettutorialdragoncnt() const;
    // --- Daily quests
    // "savsetquestvalue[%i]"
    void setquestvalue(int index, int value);
    int getquestvalue(int index) const;
    // "savsetquesttodayonoff[%i]"
    void setquesttodayonoff(int index, int value);
    int getquesttodayonoff(int index) const;
    // "savsetdayquestinitcnt"
    void setdayquestinitcnt(int value);
    int getdayquestinitcnt() const;
    // --- Notices and red dots
    // "savsetmainvaluenew"
    void setmainvaluenew(int value);
    int getmainvaluenew() const;
    // "savsetnewredonoff[%i]"
    void setnewredonoff(int index, int value);
    int getnewredonoff(int index) const;
    // "savsetvsnewonoff"
    void setvsnewonoff(int value);
    int getvsnewonoff() const;
    // "savsetpurenewonoff"
    void setpurenewonoff(int value);
    int getpurenewonoff() const;
    // "savsetgoldmakenewonoff"
    void setgoldmakenewonoff(int value);
    int getgoldmakenewonoff() const;
    // ===== The full user load's runs of stored ints
    // Each run of the load's plain int writes is one row of keys the store keeps where they are
    // (engine::SettingsKeyRow): the keys of the single setters listed, written in that order with
    // the values in that order, as those setters write them, with no key looked up again.
    enum UserLoadRun {
        // setyoutubeFlag, setmyEventvalue, settodaycontentsuse(CONTENTS_ILLUSION),
        // settodaycontentsbuyonoff(CONTENTS_ILLUSION), setillusionbest, setmongoldbuyonoff,
        // setMuhanStage, setTopMuhanStage
        USER_LOAD_SEASON,
        // setmainlv, setmainxp, setmyticketvalue (not synced), setticketstarttime, setmydiavalue,
        // setmysotangvalue, setmyvippoint, setnewredonoff(6), setpushonoff(0 .. 7),
        // settodaycontentsuse(TICKET_BUY, GOLD_BUY, SHOP_BUY, ARENA, PURE_ARENA, DRAGON_RAID,
        // MIRROR, HELL), settodaycontentsbuyonoff(ARENA, PURE_ARENA, DRAGON_RAID, MIRROR, HELL),
        // sethellbest
        USER_LOAD_ACCOUNT,
        // setgoldmakestartlv, setgoldmakestarttime, setdiabuyonoff(1 .. 8), setvsnowrank,
        // setpurenowrank, setvsnewonoff, setpurenewonoff, setservernowtime, setdayquestinitcnt,
        // setserverpackonoff, setnowstage_2, setmonthticketcnt, setquesttodayonoff(19),
        // setnowstage_3, setMyDayDonationValue
        USER_LOAD_CONTENTS,
        // setMyDonationPointValue, setvsbest, setpurebest, setserverGuildIndex,
        // setserverGuildCode, setserverGuildLevel, setGuildJoinTimeValue; the guild index's and
        // level's game manager copies are set after the row, as their setters set them
        USER_LOAD_GUILD,
        // setquestvalue(0 .. 24)
        USER_LOAD_QUESTS,
        USER_LOAD_RUNS
    };
    // How many values the run takes.
    static int userloadrunsize(UserLoadRun run);
    // Writes the run's values (userloadrunsize of them) as the listed setters would.
    void setuserloadrun(UserLoadRun run, const int* values);
};
