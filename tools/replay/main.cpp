// Draws one dumped frame again and again in a window of its size, paced at 60 a second, and prints how long each
// frame took from its first call to the driver until the driver had finished it. It knows nothing of the game. It
// stops early when the window is closed, or on SIGINT or SIGTERM.
//
//   kestrova-sdl-replay FOLDER FRAMES
//   kestrova-sdl-replay FOLDER -
//
// FOLDER holds frame.bin (the window's size, the vertices, indices and batches) and page-N.bmp, one per picture page.
// With FRAMES it draws that many and prints their median and 99th percentile. With - it draws in rounds, so that
// another program can draw between them: it reads a count of frames a line from its standard input, draws that many,
// and prints each one's time on a line, until its input ends.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Batch {
    int page, firstVertex, firstIndex;
};

template <class T>
bool readAll(FILE* file, std::vector<T>& into) {
    int count = 0;
    if (std::fread(&count, sizeof(count), 1, file) != 1 || count < 0) return false;
    into.resize(static_cast<size_t>(count));
    return std::fread(into.data(), sizeof(T), into.size(), file) == into.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrova-sdl-replay FOLDER FRAMES\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool inRounds = std::string(argv[2]) == "-";
    const int frames = inRounds ? 0 : std::max(std::atoi(argv[2]), 1);
    FILE* file = std::fopen((folder + "/frame.bin").c_str(), "rb");
    int size[2] = {0, 0};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices, pageModes;
    std::vector<Batch> batches;
    if (!file || std::fread(size, sizeof(int), 2, file) != 2 || !readAll(file, vertices) || !readAll(file, indices) ||
        !readAll(file, batches) || !readAll(file, pageModes)) {
        std::fprintf(stderr, "cannot read %s/frame.bin\n", folder.c_str());
        return 1;
    }
    std::fclose(file);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_Window* window =
        SDL_CreateWindow("replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size[0], size[1], 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    std::vector<SDL_Texture*> pages;
    for (size_t page = 0; page < pageModes.size(); ++page) {
        SDL_Surface* bitmap = SDL_LoadBMP((folder + "/page-" + std::to_string(page) + ".bmp").c_str());
        if (!bitmap) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
        pages.push_back(SDL_CreateTextureFromSurface(renderer, bitmap));
        SDL_FreeSurface(bitmap);
        SDL_SetTextureBlendMode(pages.back(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pages.back(), static_cast<SDL_ScaleMode>(pageModes[page]));
    }

    using Steady = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1'000'000 / 60);
    std::vector<double> took;
    bool isAskedToQuit = false;
    const auto draw = [&](int count) {
        auto due = Steady::now();
        for (int frame = 0; frame < count && !isAskedToQuit; ++frame) {
            std::this_thread::sleep_until(due);
            due = std::max(due + period, Steady::now());
            const auto start = Steady::now();
            SDL_SetRenderDrawColor(renderer, 43, 33, 30, 255);
            SDL_RenderClear(renderer);
            for (size_t i = 0; i < batches.size(); ++i) {
                const Batch& batch = batches[i];
                const int endVertex =
                    i + 1 < batches.size() ? batches[i + 1].firstVertex : static_cast<int>(vertices.size());
                const int endIndex =
                    i + 1 < batches.size() ? batches[i + 1].firstIndex : static_cast<int>(indices.size());
                SDL_RenderGeometry(renderer, batch.page < 0 ? nullptr : pages.at(static_cast<size_t>(batch.page)),
                                   vertices.data() + batch.firstVertex, endVertex - batch.firstVertex,
                                   indices.data() + batch.firstIndex, endIndex - batch.firstIndex);
            }
            SDL_RenderPresent(renderer);
            // A pixel can be read back only once everything before it has been drawn.
            Uint32 pixel = 0;
            const SDL_Rect corner{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel));
            took.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
            for (SDL_Event event; SDL_PollEvent(&event);) isAskedToQuit = isAskedToQuit || event.type == SDL_QUIT;
        }
    };
    if (inRounds) {
        for (int count = 0; !isAskedToQuit && std::scanf("%d", &count) == 1;) {
            took.clear();
            draw(count);
            for (const double time : took) std::printf("%.4g ", time);
            std::printf("\n");
            std::fflush(stdout);
        }
        SDL_Quit();
        return 0;
    }
    draw(frames);
    std::sort(took.begin(), took.end());
    std::printf("replay_p50_ms=%.4g\nreplay_p99_ms=%.4g\n", took[took.size() / 2], took[took.size() * 99 / 100]);
    SDL_Quit();
    return 0;
}
