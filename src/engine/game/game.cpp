/*
 * Runs a game through the GameHost, which does all painting, sound, waiting and input. StartGame
 * seeds the random source, has ChooseStarter pick who begins, refills the bag and tops up each
 * occupied rack in turn. PlayGame then loops over turns until a player goes out, passes have gone
 * round, or a stop is requested, and finishes with FinalScoring. Each turn either waits on the
 * host for a person's move or runs the move search for a Computer; EndTurn then scores the move or
 * records a pass, and the rack is refilled. StopRequested is checked after each step that can wait
 * on the host, and Tick drives the message, game and turn clocks.
 */
#include "engine/game/game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavrel::engine {

// `days` is a difference of the host's clock in days: 0.5 gives 43200 seconds and "12:00:00". A
// negative value shows zero, and hours do not wrap at 24, so 1.5 days gives "36:00:00".
std::string ClockText(double days) {
    long long seconds = std::llround(std::max(0.0, days) * 86400.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

Game::Game(GameHost& host, std::uint64_t seed)
    : random(seed), host_(host), checks_(ctx_, board), search_(checks_, random) {
    // The word checks reach the dictionary through ctx_, so it is pointed at this game's tree
    // before any search runs.
    ctx_.tree = &tree;
}

Status Game::LoadDictionary() {
    // DataFolder ends with '/', and CurrentLanguage must index the language table.
    const std::string path = DataFolder + languages[std::size_t(state.CurrentLanguage)].FileName;
    return tree.LoadDictionary(path);
}

int Game::CountPlayers() const {
    int n = 0;
    for (int s = 1; s <= MaxSeats; ++s) n += IsOccupied(s) ? 1 : 0;
    return n;
}

void Game::Message(const std::string& text, int seat, bool error, int ticks) {
    host_.ShowMessageLine(text, seat, error);
    // Tick counts this down and hides the line when it reaches zero.
    state.MessageTicksLeft = ticks;
    if (error) Sound(Wave5);
}

void Game::Sound(std::string_view name) {
    if (!prefs.Options.SoundEffects() || StopRequested()) return;
    // Under PlayFast the Computers' sounds do not hold up the game.
    host_.PlaySoundEffect(name, !(prefs.Options.PlayFast() && !IsPerson(state.CurrentPlayer)));
}

void Game::AddListLine(int seat, const std::string& latin1) {
    // The seat keeps the Latin-1 text; only the host's copy is converted to UTF-8.
    state.seat(seat).PlayerWordList.push_back(latin1);
    host_.AddMoveListLine(seat, Latin1ToUtf8(latin1));
}

void Game::PaintCurrentRack() { host_.PaintRack(state.CurrentPlayer); }

void Game::NextPlayer() {
    for (int i = 0; i < MaxSeats; ++i) {
        // Seats wrap from 4 to 1 (4 % 4 + 1 = 1); after four steps with no occupied seat, the
        // current player is back where it began.
        state.CurrentPlayer = state.CurrentPlayer % MaxSeats + 1;
        if (IsOccupied(state.CurrentPlayer)) return;
    }
}

void Game::ResetGame() {
    FillBag(tiles, state.CurrentLanguage);
    // A face-down bag is shuffled so the tile positions do not follow the set's order; StartGame
    // turns the bag face down before choosing the starter.
    if (!tiles.BagFaceUp) ShuffleBag(tiles, random);
    host_.PaintBag();
    ClearBoardLetters(board);
    host_.ShowTilesLeft(tiles.BagTotal);
    host_.ShowGameClock("00:00:00");
    state.SearchProgress.clear();
    host_.ShowBestWord("");
    host_.RepaintBoard();
    for (int s = 1; s <= MaxSeats; ++s) {
        state.seat(s) = SeatState{};
        tiles.Rack[std::size_t(s)].fill(EmptyCode);
        host_.ClearMoveList(s);
        host_.ShowScores(s);
    }
    host_.PaintRack(0);
    ResetBestMove(BestMove);
}

void Game::TopUpRack(int seat, bool endSound) {
    // This branch depends on the current player, not on `seat`. The host waits while the person
    // picks tiles, and the loop below then draws only for the slots still empty.
    if (!prefs.Options.AutoTile() && IsPerson(state.CurrentPlayer)) {
        host_.SetTileBagEnabled(true);
        if (FindInRack(tiles, state.CurrentPlayer, EmptyCode) && tiles.BagCount > 0) host_.ShowTileBagPage();
        host_.WaitForBagPicks(*this, state.CurrentPlayer);
        host_.SetTileBagEnabled(false);
    }
    for (int k = 1; k <= RackSize; ++k) {
        if (StopRequested()) return;
        if (tiles.rack(seat, k) != EmptyCode) continue;
        if (tiles.BagCount > 0) {
            int position = 0;
            const Code tile = DrawTile(tiles, random, &position);
            if (tile == EmptyCode) break;
            tiles.rack(seat, k) = tile;
            host_.PaintBagCell(position);
            if (seat == state.CurrentPlayer) host_.PaintRackSlot(k, tile, true);
            if (!prefs.Options.PlayFast()) Sound(Wave3);
        } else if (prefs.Options.PlayFast() && seat == state.CurrentPlayer) {
            host_.PaintRackSlot(k, EmptyCode, true);
        }
    }
    host_.ShowTilesLeft(tiles.BagCount);
    if (endSound) Sound(Wave3);
    Pause(prefs.Options.PlayFast() ? 200 : 400);
}

bool Game::PickFromBag(int position) {
    // Refuses a position outside 1..120 or one already emptied.
    if (position < 1 || position > BagSize || tiles.bag(position) == EmptyCode) return false;
    const int seat = state.CurrentPlayer;
    // While a starter is being chosen, starterPickSlot_ names the seat's own slot; otherwise the
    // pick goes to the first empty slot. A filled slot refuses further picks, so each person picks
    // only one starter tile.
    const int slot = starterPickSlot_ ? starterPickSlot_ : FindInRack(tiles, seat, EmptyCode);
    if (slot == 0 || tiles.rack(seat, slot) != EmptyCode) return false;
    tiles.rack(seat, slot) = tiles.bag(position);
    tiles.bag(position) = EmptyCode;
    --tiles.BagCount;
    host_.PaintBagCell(position);
    host_.PaintRackSlot(slot, tiles.rack(seat, slot), true);
    host_.ShowTilesLeft(tiles.BagCount);
    Sound(Wave3);
    return true;
}

// Each round refills the bag with ResetGame and lets each occupied seat draw one tile into the
// current rack; the lowest code starts. A tie counts only on the final lowest code: picks E, B, B
// set lowest to E, then to B for seat 2, then mark a tie, and the round is drawn again. With
// AutoTile or a single player, the starter is drawn at random instead.
void Game::ChooseStarter() {
    for (;;) {
        ResetGame();
        int starter = 1;
        if (prefs.Options.AutoTile() || state.PlayerCount <= 1) {
            do {
                starter = random.Uniform(1, MaxSeats);
            } while (!IsOccupied(starter));
        } else {
            host_.ShowTileBagPage();
            bool restart = false;
            for (bool tie = true; tie;) {
                ResetGame();
                tie = false;
                Code lowest = 255;
                auto& rack = CurrentRack();
                // Picks sit in slots 1, 3, 5 and 7 of the current player's rack with '.' between
                // them. Empty seats' slots get '.' too, and PrepareRackLetters skips these.
                rack[1] = rack[3] = rack[5] = '.';
                for (int k = 1; k <= MaxSeats; ++k) {
                    const int slot = 2 * k - 1;
                    if (!IsOccupied(k)) {
                        rack[std::size_t(slot - 1)] = '.';
                        continue;
                    }
                    Message(Player(k).Name + " pick a tile", k, false);
                    if (IsComputer(k)) {
                        Pause(500);
                        const Code tile = DrawTile(tiles, random);
                        rack[std::size_t(slot - 1)] = tile;
                        host_.PaintRackSlot(slot, tile, false);
                        Sound(Wave3);
                        Pause(200);
                    } else {
                        host_.SetTileBagEnabled(true);
                        starterPickSlot_ = slot;
                        host_.WaitForBagPicks(*this, k);
                        starterPickSlot_ = 0;
                        host_.SetTileBagEnabled(false);
                        if (StopRequested()) return;
                        // Switching AutoTile on during the wait abandons the round and goes back
                        // to choosing at random.
                        if (prefs.Options.AutoTile()) {
                            restart = true;
                            break;
                        }
                        if (rack[std::size_t(slot - 1)] == EmptyCode) return;  // nothing picked
                    }
                    if (StopRequested()) return;
                    const Code tile = rack[std::size_t(slot - 1)];
                    if (tile == lowest) {
                        tie = true;
                    } else if (tile < lowest) {
                        tie = false;
                        lowest = tile;
                        starter = k;
                    }
                }
                if (restart) break;
            }
            if (restart) continue;
        }
        state.CurrentPlayer = starter;
        if (state.PlayerCount > 1) {
            Message(Player(starter).Name + " starts", starter, false);
            Pause(1000);
        }
        return;
    }
}

void Game::StartGame() {
    state.GameInProgress = true;
    host_.SetGameRunning(true);
    host_.SetSetupControlsEnabled(false);
    host_.ShowHintLine("");
    host_.HideMessageLine();
    // Now is in days, so multiplying by 86400000 gives milliseconds; fixedSeed replaces the clock
    // so that a seed replays the same game.
    random.Seed(fixedSeed ? *fixedSeed : std::uint64_t(host_.Now() * 86400000.0));
    tiles.BagFaceUp = false;
    state.PlayerCount = CountPlayers();
    ChooseStarter();
    if (StopRequested()) return;
    // Refills the bag and empties the racks, so the tiles drawn to choose the starter go back
    // before play.
    ResetGame();
    const int starter = state.CurrentPlayer;
    // Racks are filled in turn order, from the starter round to the starter again.
    do {
        host_.PaintRack(state.CurrentPlayer);
        Pause(400);
        TopUpRack(state.CurrentPlayer, (prefs.Options.PlayFast() && IsComputer(state.CurrentPlayer)) ||
                                           prefs.Options.AutoTile());
        if (StopRequested()) return;
        Pause(400);
        NextPlayer();
    } while (state.CurrentPlayer != starter);
    if (!prefs.Options.PlayFast() && state.PlayerCount > 1) {
        host_.PaintRackEmpty();
        Pause(400);
    }
    PaintCurrentRack();
    state.FirstMove = true;
    // The first turn's search reads rackLetters_, so it is set for the starter's rack here.
    rackLetters_ = PrepareRackLetters(CurrentRack());
    state.GameStartTime = host_.Now();
    state.HintsLeft = HintsPerGame;
}

void Game::PrepareWordContext() {
    const PlayerSettings& p = Player(state.CurrentPlayer);
    ctx_.Language = state.CurrentLanguage;
    ctx_.FirstMove = state.FirstMove;
    ctx_.WordLengthBias = p.WordLengthBias;
    ctx_.OpennessBias = p.OpennessBias;
}

void Game::RunSearch(bool computer, bool skillCutOff) {
    PrepareWordContext();
    rackLetters_ = PrepareRackLetters(CurrentRack());
    search_.kind = searchKind;
    search_.hooks.onOffer = nullptr;
    // Shows the best move so far as score and word, such as "24 CAT", while the search runs.
    search_.hooks.onBestChanged = [this](const Move& best) {
        state.SearchProgress = std::to_string(best.Score) + " " + DisplayUpper(best.Word.view(), state.CurrentLanguage);
        host_.ShowBestWord(Latin1ToUtf8(state.SearchProgress));
    };
    // Lets the host handle input between lines; only a Computer's search stops on a stop request.
    search_.hooks.stopAfterLine = [this, computer] {
        host_.ProcessPendingInput();
        return computer && StopRequested();
    };
    SearchPolicy policy;
    policy.computer = computer;
    // Without the cut-off, as for a hint, the search runs at MaxSkillLevel.
    policy.SkillLevel = skillCutOff ? Player(state.CurrentPlayer).SkillLevel : MaxSkillLevel;
    policy.PassCount = state.seat(state.CurrentPlayer).PassCount;
    policy.BagCount = tiles.BagCount;
    search_.Run(rackLetters_, policy);
    BestMove = search_.BestMove;
}

Move Game::SearchHint() {
    RunSearch(false, false);
    const Move found = BestMove;
    // BestMove is reset, so the hint does not stay behind as this turn's move.
    ResetBestMove(BestMove);
    return found;
}

void Game::ComputerTurn() {
    Pause(prefs.Options.PlayFast() ? 100 : 400);
    RunSearch(true, true);
}

void Game::WaitForPersonMove() {
    state.TurnTicksLeft = TurnTicks;
    state.TurnClockRunning = prefs.Options.TimeLimit();
    host_.SetSaveGameEnabled(true);
    host_.SetBoardAndRackEnabled(true);
    host_.SetTurnButtonsEnabled(true);
    state.TurnDone = false;
    host_.WaitForPersonMove(*this);
    host_.SetTurnButtonsEnabled(false);
    host_.SetBoardAndRackEnabled(false);
    // On a time-out, a tile still being dragged is returned first, then TakeBackAll runs, before
    // EndTurn records the turn.
    if (state.TimedOut) {
        host_.WaitForDragEnd(*this);
        if (state.Dragging) ReturnDraggedTile();
        TakeBackAll();
    }
}

std::string Game::MoveListLine(const Move& move) const {
    // Score, a tab, the word and a space, then each cross word after a space, so 24, CAT and AT
    // give 24, a tab, then "CAT  AT".
    std::string line = std::to_string(move.Score) + "\t" + DisplayUpper(move.Word.view(), state.CurrentLanguage) + " ";
    for (int i = 0; i < move.CrossCount; ++i) line += " " + move.CrossWords[std::size_t(i)].str();
    return line;
}

std::string Game::MoveText(const Move& move) const {
    std::string line = MoveListLine(move);
    const auto tab = line.find('\t');
    // The tab becomes two spaces for the message line: "24  CAT  AT".
    return line.replace(tab, 1, "  ");
}

void Game::UpdateScoreDisplays() {
    const int s = state.CurrentPlayer;
    SeatState& seat = state.seat(s);
    seat.SummaryScore = std::to_string(seat.Score);
    const auto lines = std::int32_t(seat.PlayerWordList.size());
    // An integer average over the list lines, which include passes: 100 points over 3 lines shows
    // 33, and no lines shows nothing.
    seat.SummaryAverage = lines > 0 ? std::to_string(seat.Score / lines) : std::string();
    host_.ShowScores(s);
}

void Game::UpdateBestMove() {
    SeatState& seat = state.seat(state.CurrentPlayer);
    // Only a strictly higher score replaces the seat's best.
    if (BestMove.Score <= seat.BestMoveScore) return;
    seat.BestMoveScore = BestMove.Score;
    seat.SummaryBest = std::to_string(BestMove.Score);
    seat.SummaryBestLabel = DisplayUpper(BestMove.Word.view(), state.CurrentLanguage);
    host_.ShowScores(state.CurrentPlayer);
}

void Game::EndTurn() {
    const int s = state.CurrentPlayer;
    SeatState& seat = state.seat(s);
    // A score of 0 counts as a pass and raises the seat's PassCount; a scoring move resets it.
    if (BestMove.Score == 0) {
        ++seat.PassCount;
        if (state.TimedOut) {
            AddListLine(s, "0\t" + std::string(TimeOutText));
        } else {
            // A passing Computer exchanges while the bag holds tiles, and rackLetters_ is rebuilt
            // for its new rack.
            if (IsComputer(s) && tiles.BagCount > 0) {
                ComputerExchange(tiles, random, s);
                Pause(prefs.Options.PlayFast() ? 200 : 400);
                Sound(Wave4);
                host_.PaintBag();
                host_.ShowTilesLeft(tiles.BagCount);
                PaintCurrentRack();
                rackLetters_ = PrepareRackLetters(CurrentRack());
            }
            AddListLine(s, "0\t" + std::string(PassedText));
        }
        // FirstPasser keeps the first seat of a run of passes; any scoring move clears it.
        if (state.FirstPasser == 0) state.FirstPasser = s;
    } else {
        seat.PassCount = 0;
        seat.Score += BestMove.Score;
        // Only a Computer's move has its tiles placed here, before CommitMove.
        if (IsComputer(s)) PlaceMoveTiles();
        CommitMove();
        Message(Latin1ToUtf8(MoveText(BestMove)), s, false);
        AddListLine(s, MoveListLine(BestMove));
        UpdateBestMove();
        if (StopRequested()) return;
        state.FirstPasser = 0;
    }
    if (StopRequested()) return;
    UpdateScoreDisplays();
    state.TurnClockRunning = false;
    host_.ShowHintLine("");
}

// Example: a blank on the board shown as 'e' and an 'E' in the Computer's rack; the square becomes
// 'E' and that rack slot becomes a blank.
void Game::BlankExchangeByComputer() {
    const int s = state.CurrentPlayer;
    for (int r = 1; r <= BoardSize; ++r) {
        for (int c = 1; c <= BoardSize; ++c) {
            if (StopRequested()) return;
            const Code x = board.letter(r, c);
            if (!IsLowerCode(x)) continue;
            const int slot = FindInRack(tiles, s, ToUpperCode(x));
            if (slot == 0) continue;
            board.letter(r, c) = ToUpperCode(x);
            host_.PaintSquare(r, c);
            Sound(Wave1);
            tiles.rack(s, slot) = BlankCode;
            host_.PaintRackSlot(slot, BlankCode, true);
            Sound(Wave3);
        }
    }
}

// Each occupied seat loses the value of its upper-code tiles; blanks and empty slots count
// nothing. When the current player went out, it gains the total: racks worth 5 and 3 lose 5 and 3,
// and the player who went out gains 8. The letters shown are cut at 21.
void Game::FinalScoring(bool wentOut) {
    int total = 0;
    std::string letters;
    for (int s = 1; s <= MaxSeats; ++s) {
        if (!IsOccupied(s)) continue;
        int sum = 0;
        std::string left;
        for (Code x : tiles.Rack[std::size_t(s)]) {
            if (x == EmptyCode || x == BlankCode || !IsUpperCode(x)) continue;
            sum += LetterValue(state.CurrentLanguage, x);
            left += char(x);
        }
        if (sum <= 0) continue;
        SeatState& seat = state.seat(s);
        AddListLine(s, "(" + std::to_string(-sum) + ")\t" + left);
        seat.Score -= sum;
        seat.SummaryScore = std::to_string(seat.Score);
        host_.ShowScores(s);
        total += sum;
        letters += left;
    }
    if (wentOut && total > 0) {
        SeatState& seat = state.seat(state.CurrentPlayer);
        AddListLine(state.CurrentPlayer, "(" + std::to_string(total) + ")\t" + letters.substr(0, 21));
        seat.Score += total;
        seat.SummaryScore = std::to_string(seat.Score);
        host_.ShowScores(state.CurrentPlayer);
    }
}

void Game::PlayGame() {
    bool wentOut = false;
    bool finished = false;
    if (!StopRequested()) {
        tiles.BagFaceUp = false;
        host_.SetTileBagEnabled(false);
        state.ExchangeMode = false;
        state.ExchangeTiles.clear();
        host_.SetTurnButtonsEnabled(false);
        host_.SetGameRunning(true);
        host_.SetHintVisible(prefs.Options.HintsOn() && state.HintsLeft > 0);
        host_.SetSaveGameEnabled(false);
        state.GameInProgress = true;
        host_.SetSetupControlsEnabled(false);
        state.FirstPasser = 0;
        state.GameOver = false;
        state.GameClockRunning = true;
        host_.ShowHintLine("");
        // One pass of the loop is one turn; a stop request breaks out at each point where the host
        // may have waited.
        for (;;) {
            state.ExchangeMode = false;
            state.ExchangeTiles.clear();
            state.TimedOut = false;
            ResetBestMove(BestMove);
            host_.TurnStarting(*this);
            if (StopRequested()) break;
            if (IsPerson(state.CurrentPlayer))
                WaitForPersonMove();
            else
                ComputerTurn();
            EndTurn();
            if (StopRequested()) break;
            // FirstMove stays set until a move scores, so after a pass the next turn is still
            // searched as a first move.
            if (state.FirstMove && BestMove.Score > 0) state.FirstMove = false;
            if (IsComputer(state.CurrentPlayer)) Pause(200);
            TopUpRack(state.CurrentPlayer, false);
            if (StopRequested()) break;
            // The rack was refilled above before the exchanged tiles go back, so they cannot be
            // drawn straight back.
            if (state.ExchangeMode) {
                if (!state.ExchangeTiles.empty()) {
                    for (Code x : state.ExchangeTiles) host_.PaintBagCell(ReturnTile(tiles, random, x));
                    host_.ShowTilesLeft(tiles.BagCount);
                    Sound(Wave4);
                    ShuffleBag(tiles, random);
                    host_.PaintBag();
                }
                state.ExchangeMode = false;
                state.ExchangeTiles.clear();
            }
            if (StopRequested()) break;
            // An empty rack after refilling means the bag is empty too, so the player went out.
            if (RackTileCount(tiles, state.CurrentPlayer) == 0) {
                wentOut = true;
            } else {
                NextPlayer();
                // Example: seat 1 passes first and the others pass after it. When play comes back
                // to seat 1, the game ends if the bag is empty; otherwise it ends after one more
                // round of passes, when seat 1's PassCount reaches 2.
                state.GameOver = state.FirstPasser == state.CurrentPlayer &&
                                 (tiles.BagCount == 0 || state.seat(state.CurrentPlayer).PassCount > 1);
                PaintCurrentRack();
                if (!prefs.Options.PlayFast()) Pause(200);
                // The blank exchange changes the rack, so it runs before the rack letters are
                // prepared.
                if (IsComputer(state.CurrentPlayer) && prefs.Options.BlankExchange()) BlankExchangeByComputer();
                rackLetters_ = PrepareRackLetters(CurrentRack());
            }
            host_.TurnEnded(*this);
            if (StopRequested()) break;
            if (state.GameOver || wentOut) {
                finished = true;
                break;
            }
        }
    }
    // The cleanup below runs however the loop ended, even when a stop was requested before the
    // first turn, and returns the controls and the bag to the setup state.
    if (finished) {
        FinalScoring(wentOut);
        Message("Game finished", state.CurrentPlayer, false);
    }
    if (StopRequested()) Message("Game abandoned", state.CurrentPlayer, true);
    state.GameClockRunning = false;
    state.TurnClockRunning = false;
    host_.ShowHintLine("");
    state.GameInProgress = false;
    host_.SetSaveGameEnabled(false);
    host_.SetGameRunning(false);
    state.AbortRequested = false;
    host_.SetSetupControlsEnabled(true);
    state.ExchangeMode = false;
    host_.SetTileBagEnabled(true);
    tiles.BagFaceUp = true;
    if (!prefs.Options.SeeTiles()) PaintCurrentRack();
    host_.PaintBag();
    if (state.QuitRequested) host_.Terminate();
}

void Game::Tick(bool windowMinimized) {
    if (state.MessageTicksLeft > 0 && --state.MessageTicksLeft == 0) host_.HideMessageLine();
    if (state.GameClockRunning) host_.ShowGameClock(ClockText(host_.Now() - state.GameStartTime));
    // The turn clock does not count while the window is minimized. The display counts two ticks a
    // second, so 150 ticks left shows "01:15"; at zero, only a person's turn is marked timed out.
    if (state.TurnClockRunning && !windowMinimized && state.TurnTicksLeft > 0) {
        if (--state.TurnTicksLeft > 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", state.TurnTicksLeft / 120, (state.TurnTicksLeft / 2) % 60);
            host_.ShowHintLine(std::string("Player time remaining - ") + text);
        } else {
            state.TimedOut = IsPerson(state.CurrentPlayer);
            state.TurnClockRunning = false;
            host_.ShowHintLine("");
        }
    }
}

}  // namespace tavrel::engine
