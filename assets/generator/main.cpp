// sixdice_assetgen OUTPUT_DIR: draws every picture and synthesises every sound of the game into
// OUTPUT_DIR/UI and OUTPUT_DIR/Audio. The output is the same on every run.
#include "AssetGen.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sixdice_assetgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    bool ok = true;
    for (const auto make :
         {AssetGen::MakeTitleArt, AssetGen::MakeDiceFaces, AssetGen::MakeEffectFrames, AssetGen::MakeButtons,
          AssetGen::MakePanels, AssetGen::MakeSounds, AssetGen::MakeDrawnSizeCopies}) {
        ok = make(out) && ok;
    }
    AssetGen::ReleaseFonts();
    if (!ok) {
        std::fprintf(stderr, "sixdice_assetgen: some assets could not be written to %s\n", out.c_str());
        return 1;
    }
    std::printf("sixdice_assetgen: wrote the assets to %s\n", out.c_str());
    return 0;
}
