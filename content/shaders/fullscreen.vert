#version 330 core
// Full-screen passes: the quad arrives in clip space.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;

out vec2 vUV;

void main() {
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
  vUV = aUV;
}
