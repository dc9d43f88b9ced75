/*
 * Collects vertices and the indices that join them into triangles.
 */
#pragma once
#include <SDL2/SDL_render.h>

#include <vector>

namespace engine {

// Triangles in window pixels, ready for SDL_RenderGeometry.
struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Both lists go together, since indices refer to positions in vertices.
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Vertices without triangles still count as empty.
    bool empty() const { return indices.empty(); }
    int AddVertex(float x, float y, SDL_Color c, float u = 0, float v = 0) {
        vertices.push_back(SDL_Vertex{{x, y}, c, {u, v}});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Corners go in order around the edge: 0, 1, 2, 3 gives triangles 0-1-2 and 0-2-3, sharing the
    // diagonal.
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

}  // namespace engine
