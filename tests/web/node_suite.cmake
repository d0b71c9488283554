# The suites under node (docs/web.md), read by CTest after the suites' tests are listed: the tests
# that cannot run there, each group with its reason, and the tests that start more threads than
# their suite's pool of workers (tests/CMakeLists.txt). A test left out shows in CTest's summary
# as not run (Disabled).

# They start the game's program, which the browser build has only as a page (and the browser
# starts no process).
set(startsTheProgram
  BadInputRunTest.AContentFileThatIsAFolderStopsStartUpNamingIt
  BadInputRunTest.AMalformedThemeStopsStartUpNamingTheThemeAndTheField
  BadInputRunTest.ABrokenCharacterListOrCharacterStopsStartUpNamingIt
  BadInputRunTest.FilesPastTheReadLimitStopWithAMessage
  BadInputRunTest.AScriptThatIsAFolderIsAnError
  BadInputRunTest.ADumpScreenshotOrFrameTimesThatCannotBeWrittenFailTheRun
  BadInputRunTest.WithoutAUsableDefaultDataFolderTheGameIsPlayedInMemory
  BadInputRunTest.ADataFolderNamedOnTheCommandLineMustBeAFolder
  DataFolderLockTest.ASecondGameOnAFolderInUsePlaysInMemoryAndLeavesTheStoreAlone
  DataFolderLockTest.OnceTheFirstGameHasEndedTheNextUsesTheFolder
  DataFolderLockTest.ThePieceViewerIsNotKeptOutOfAFolderInUse
  DataFolderLockTest.AKilledGameLeavesTheFolderFree
  CommandLineTest.TheSignInAnswerIsOneOfThree
  CommandLineTest.ProgramAnswersHelpVersionAndBadFlags
  CommandLineTest.MalformedContentOrScriptStopsStartUpNamingFileAndLine
  CommandLineTest.ADamagedStoreIsMovedAsideAndTheGameRuns
  CommandLineTest.AdsTakeOneOfThreeBehavioursAndNothingElse
  CommandLineTest.AMalformedAdvertisingConfigurationStopsStartUp
  CommandLineTest.FrameTimesAreWrittenAsWholeMicrosecondsOneLineAFrame
  CrossAdsTest.ALinkThatIsNoWebAddressStopsStartUpNamingTheLine
  GamepadTest.AScriptPlaysThePadThroughItsButtonsHoldsAndStick
  PieceViewerCommandTest.AScriptStepsTheViewerAndItsDumpShowsTheId
  PieceViewerCommandTest.StrangeArgumentsBesideTheViewerStopWithOneLine
  ProgramReplayTest.TheBuiltInPlayersRunReplaysFromTheRecordingAloneTouchingNoPlayersFiles
  ProgramReplayTest.AReplayThatGoesAnotherWaySaysWhereAndFails
  ProgramReplayTest.AFileThatCannotBeReplayedIsSaidAndTouchesNothing
  QuitTest.YesEndsTheRunBeforeTheScriptDoes
  RatePromptTest.TheBuiltInPlayerClosesItAndPlaysOn
  ReplayOptionsTest.ARecordingThatCannotBeWrittenStopsTheRunBeforeItStarts
  RunOutputsTest.AnOutputOntoAFileTheGameKeepsIsRefusedBeforeAnythingIsTouched
  RunOutputsTest.OutputsOfTheirOwnBesideTheGamesFilesAreWritten
  RunOutputsTest.AnOutputOntoAnotherOutputOrAnInputIsRefused
  RunOutputsFullDiskTest.AnOutputThatCannotBeWrittenInFullFailsTheRunNamingIt
  SimulateCommand.AskedForOutsideOneToAMillionGamesSaysSoInOneLine
  SimulateCommand.MalformedContentStopsItNamingFileAndLine)
# They lock a data folder, which the page never shares with another game: its IndexedDB is its own
# (engine/io/folder_lock.cpp takes no lock there).
set(locksTheDataFolder
  FolderLockTest.TheSecondClaimOnAFolderIsRefusedUntilTheFirstGoes
  FolderLockTest.AFolderThatCannotHoldTheLockFileIsSaidToBeUnavailable)
# It reads the stored record with the shell's base64 and md5sum.
set(runsShellTools SaveStoreTest.StandardToolsReadTheStoredRecord)
# It starts programs, which the browser build never does (engine/sdl/spawn.cpp).
set(spawnsPrograms SpawnTest.StartsAProgramWithoutAShellAndSaysWhyOneCannotStart)
# They hand a shared picture to the desktop's handler; the page gives it to the browser instead
# (engine/sdl/page_share.cpp, checked by the browser test).
set(handsSharesToTheDesktop
  SdlPlatformTest.OpensTheSharedPictureWithXdgOpenAsOneWholeArgument
  SdlPlatformTest.ARelativePictureIsHandedOverAsAnAbsolutePath
  SdlPlatformTest.AHandlerThatCannotStartIsAnErrorAndTheRequestIsStillRemembered)
# They open SDL's game controllers, whose browser driver asks the page (navigator, window) for its
# gamepads; node has neither.
set(opensGameControllers
  GamePadsSdlTest.AVirtualControllerIsOpenedWhenPluggedInPlayedAndClosedWhenPulledOut
  ReplayTest.AWindowedRunReplaysHeadlessWithTheFrameTimesItHad)
# It finds the content beside the program, as a desktop run does; emscripten's program lives at
# its root, where the browser build's packed content is, not beside the test under node.
set(findsContentBesideTheProgram SimulateCommand.ASeedGivesTheSameReportAndTheTimeGoesApart)
# They check what each library's sources may include, which does not depend on the platform: the
# desktop suite runs them, and here the first would be the longest test (20 s, one em++ at a time).
set(checksTheSources layering layering_finds_faults)
set_tests_properties(${startsTheProgram} ${locksTheDataFolder} ${runsShellTools} ${spawnsPrograms} ${handsSharesToTheDesktop}
                     ${opensGameControllers}
                     ${findsContentBesideTheProgram} ${checksTheSources} PROPERTIES DISABLED TRUE)

# Launch after launch, each leaving threads that are not joined on the test's own.
set_tests_properties(RatePromptTest.OnlyTheFirstGameOverOfTheThirdStartShowsItAndNoneEverAfter
                     RatePromptTest.EachButtonClosesItAndTheGameOverGoesOnAndItNeverComesBack
                     PROPERTIES ENVIRONMENT TESSARO_NODE_WORKERS=32)
set_tests_properties(CrossAdsTest.TheOpenPanelShowsQuarrioQuadrelAndOneOfPopsyAndMindleworks
                     PROPERTIES ENVIRONMENT TESSARO_NODE_WORKERS=64)
